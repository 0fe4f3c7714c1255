#pragma once

void Menu_I();
