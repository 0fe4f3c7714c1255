#pragma once

void Menu_G();
