#pragma once

void Menu_D();
