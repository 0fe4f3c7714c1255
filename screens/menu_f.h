#pragma once

void Menu_F();
