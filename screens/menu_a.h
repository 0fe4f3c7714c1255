#pragma once

void Menu_A();
