#include "shell/main_me.h"

#include "shell/console.h"
#include "shell/protocol.h"

char Main_Menu() {
  print_texts({
      "\tPrismel Main Menu:  Please Make a Selection:\n\n",
      "\t(A) Alpha, Beta, Gamma & 2V Calculations.\n\n",
      "\t(B) Compensator Plate Equations.\n\n",
      "\t(C) Retardation/Birefringence Calculations.\n\n",
      "\t(D) Snell's, Brewster's, & Fresnel's Laws.\n\n",
      "\t(E) Dispersion Equations.\n\n",
      "\t(F) Epsilon, Epsilon Prime, Omega, & Theta Calculations.\n\n",
      "\t(G) Random Refractive Index Calculations.\n\n",
      "\t(H) Kamb's Method.\n\n",
      "\t(I) Stereographic Calculations.\n\n",
      "\t(J) Temperature Corrections for Refractive Index Liquids.\n\n",
      "\t(Q) Quit Prismel.\n\n",
      kSelectionPrompt,
  });
  // No discard before the read: a key typed ahead while a screen was still
  // running is taken as the selection.
  char MainChoice = read_character();
  discard_pending_input();
  return MainChoice;
}
