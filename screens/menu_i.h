#pragma once

// The angle between two directions of a stereographic projection.
void Menu_I();
