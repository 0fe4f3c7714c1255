#pragma once

void Menu_E();
