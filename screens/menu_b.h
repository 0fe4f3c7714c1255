#pragma once

void Menu_B();
