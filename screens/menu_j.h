#pragma once

void Menu_J();
