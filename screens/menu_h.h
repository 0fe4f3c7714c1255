#pragma once

// 2V by Kamb's method, with the kind of interference figure.
void Menu_H();
