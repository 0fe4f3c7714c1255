#pragma once

void Menu_H();
