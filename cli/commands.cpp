#include "cli/commands.h"

#include "cli/colour_commands.h"
#include "optics/c_abg2v.h"
#include "optics/c_brewst.h"
#include "optics/c_cauchy.h"
#include "optics/c_compen.h"
#include "optics/c_eepot.h"
#include "optics/c_fresne.h"
#include "optics/c_gunter.h"
#include "optics/c_kamb.h"
#include "optics/c_ref_in.h"
#include "optics/c_ref_li.h"
#include "optics/c_retard.h"
#include "optics/c_sellme.h"
#include "optics/c_snell.h"
#include "optics/c_stereo.h"
#include "screens/menu_a.h"
#include "screens/menu_b.h"
#include "screens/menu_c.h"
#include "screens/menu_d.h"
#include "screens/menu_e.h"
#include "screens/menu_f.h"
#include "screens/menu_g.h"
#include "screens/menu_h.h"
#include "screens/menu_i.h"
#include "screens/menu_j.h"
#include "screens/menu_sne.h"
#include "shell/console.h"

namespace {

// Each adapter fills its screen's fields from what was given, turns the
// quantity left out into the screen's selection, and then checks the screen's
// rule and runs the screen's calculation, exactly as the screen does.

Outcome failure(short Error_Code) {
  return {{Error_Code}, {}, {}};
}

// Overwrites a starting value with the value given, if there is one.
void take(const Given& given, size_t i, double& field) {
  if (given[i])
    field = *given[i];
}

// The screen's selection for the quantity left out: '1' for the first.
char left_out_choice(const Given& given, size_t solvable) {
  for (size_t i = 0; i < solvable; ++i) {
    if (!given[i])
      return static_cast<char>('1' + i);
  }
  return '\0';
}

// The selection for a choice given as the index of its word.
char chosen(const Given& given, size_t i) {
  return static_cast<char>('1' + static_cast<int>(*given[i]));
}

Outcome run_indices(const Given& given) {
  IndicesFields f;
  take(given, 0, f.Alpha);
  take(given, 1, f.Beta);
  take(given, 2, f.Gamma);
  take(given, 3, f.Two_Vx);
  char Achoice = left_out_choice(given, 4);
  assume_sought_index(f, Achoice);
  if (!indices_in_range(f))
    return failure(4);
  BiaxialCrystal c = solve_abg2v(f.Alpha, f.Beta, f.Gamma, f.Two_Vx, Achoice);
  if (c.Error_Code != 0)
    return failure(c.Error_Code);
  return {{}, {c.Alpha, c.Beta, c.Gamma, c.Two_Vx, two_vz(c.Two_Vx)}, [c] { print_abg2v(c); }};
}

Outcome run_compensator(const Given& given) {
  char Bchoice = chosen(given, 0), Mchoice = chosen(given, 1);
  double Thick = *given[2], Lambda = *given[3], T_angle = *given[4];
  if (!compensator_in_range(Thick, Lambda, T_angle))
    return failure(5);
  CompensatorRetardation plate = compensator_retardation(Thick, Lambda, T_angle, Bchoice, Mchoice);
  if (plate.Error_Code != 0)
    return failure(plate.Error_Code);
  return {{}, {plate.Delta}, [=] { print_compensator(plate, Lambda, Bchoice, Mchoice); }};
}

Outcome run_retardation(const Given& given) {
  RetardationFields f;
  take(given, 0, f.Retdn);
  take(given, 1, f.Biref);
  take(given, 2, f.Thick);
  if (!retardation_in_range(f))
    return failure(6);
  PlateRetardation plate = solve_retardation(f.Retdn, f.Biref, f.Thick, left_out_choice(given, 3));
  if (retardation_overflowed(plate))
    return failure(3);
  return {{}, {plate.Retdn, plate.Biref, plate.Thick}, [plate] {
            print_retardation(plate);
            print(retardation_colour_line(interference_colour(plate.Retdn)));
          }};
}

// The colour a plate of this retardation shows between crossed polars in
// daylight, as the `colour` command gives it.
std::vector<ResultValue> describe_retardation(const Outcome& outcome) {
  InterferenceColour colour = interference_colour(std::get<double>(outcome.values[0]));
  return {colour.order, described_colour(colour), colour.srgb,
          std::string(illuminant_name(colour.illuminant))};
}

Outcome run_snell(const Given& given) {
  SnellFields f;
  take(given, 0, f.N_incd);
  take(given, 1, f.N_tran);
  take(given, 2, f.Theta_incd);
  take(given, 3, f.Theta_tran);
  if (!snell_in_range(f))
    return failure(7);
  SnellSolution s =
      solve_snell(f.N_incd, f.N_tran, f.Theta_incd, f.Theta_tran, left_out_choice(given, 4));
  if (s.Error_Code != 0)
    return failure(s.Error_Code);
  // The lines print a critical angle only where the light passes to a lower
  // index; elsewhere there is none.
  ResultValue critical;
  if (s.N_incd > s.N_tran)
    critical = s.Theta_ca;
  return {{}, {s.N_incd, s.N_tran, s.Theta_incd, s.Theta_tran, critical}, [s] { print_snell(s); }};
}

Outcome run_brewster(const Given& given) {
  double N_incd = *given[0], N_tran = *given[1];
  if (!brewster_in_range(N_incd, N_tran))
    return failure(8);
  double angle = brewster_angle(N_incd, N_tran);
  return {{}, {N_incd, N_tran, angle}, [=] { print_brewster(N_incd, N_tran, angle); }};
}

Outcome run_fresnel(const Given& given) {
  double N_incd = *given[0], N_tran = *given[1], Theta_incd = *given[2], Alpha = *given[3];
  if (!fresnel_in_range(N_incd, N_tran, Theta_incd, Alpha))
    return failure(9);
  FresnelReflection r = fresnel_reflection(N_incd, N_tran, Theta_incd, Alpha);
  if (!r.Errors.empty())
    return {r.Errors, {}, {}};
  return {{}, {r.Theta_tran, r.Rp, r.Rs, r.L}, [r] { print_fresnel(r); }};
}

Outcome dispersion_outcome(const DispersionIndex& index, std::function<void()> print_lines) {
  if (index.Error_Code != 0)
    return failure(index.Error_Code);
  return {{}, {index.n}, std::move(print_lines)};
}

Outcome run_cauchy(const Given& given) {
  // Typed in microns, as the screen asks; the rule and the equation take
  // nanometres.
  double Lambda = 1000 * *given[3];
  if (!dispersion_lambda_in_range(Lambda))
    return failure(16);
  DispersionIndex index = cauchy_index(*given[0], *given[1], *given[2], Lambda);
  return dispersion_outcome(index, [=] { print_cauchy(index, Lambda); });
}

Outcome run_gunter(const Given& given) {
  double Lambda = *given[4];
  if (!dispersion_lambda_in_range(Lambda))
    return failure(16);
  DispersionIndex index = gunter_index(*given[0], *given[1], *given[2], *given[3], Lambda);
  return dispersion_outcome(index, [=] { print_gunter(index, Lambda); });
}

Outcome run_sellmeier(const Given& given) {
  double Lambda = *given[2];
  if (!sellmeier_lambda_in_range(Lambda))
    return failure(16);
  DispersionIndex index = sellmeier_index(*given[0], *given[1], Lambda);
  return dispersion_outcome(index, [=] { print_sellmeier(index, Lambda); });
}

Outcome run_uniaxial(const Given& given) {
  UniaxialFields f;
  take(given, 0, f.Epsilon);
  take(given, 1, f.Epsilon_P);
  take(given, 2, f.Omega);
  take(given, 3, f.Theta);
  if (!uniaxial_in_range(f))
    return failure(20);
  UniaxialIndices c =
      solve_eepot(f.Epsilon, f.Epsilon_P, f.Omega, f.Theta, left_out_choice(given, 4));
  if (c.Error_Code != 0)
    return failure(c.Error_Code);
  return {{}, {c.Epsilon, c.Epsilon_P, c.Omega, c.Theta}, [c] { print_eepot(c); }};
}

Outcome run_section(const Given& given) {
  SectionFields f;
  take(given, 0, f.Alpha);
  take(given, 1, f.Beta);
  take(given, 2, f.Gamma);
  take(given, 3, f.N);
  take(given, 4, f.Theta_x);
  take(given, 5, f.Theta_y);
  take(given, 6, f.Theta_z);
  char Gchoice = left_out_choice(given, 4);
  assume_sought_index(f, Gchoice);
  if (!section_in_range(f))
    return failure(24);
  SectionIndices s =
      solve_ref_index(f.Alpha, f.Beta, f.Gamma, f.N, f.Theta_x, f.Theta_y, f.Theta_z, Gchoice);
  if (s.Error_Code != 0)
    return failure(s.Error_Code);
  return {{}, {s.Alpha, s.Beta, s.Gamma, s.N}, [s, f] {
            print_ref_index(s, f.Theta_x, f.Theta_y, f.Theta_z);
          }};
}

Outcome run_kamb(const Given& given) {
  double NA = *given[0], Beta = *given[1], SR = *given[2];
  if (!kamb_in_range(NA, Beta, SR))
    return failure(28);
  KambResult kamb = kamb_two_v(NA, Beta, SR);
  if (kamb.Error_Code != 0)
    return failure(kamb.Error_Code);
  // An imaginary 2V has no value.
  ResultValue two_v;
  if (kamb.Two_V <= 180)
    two_v = kamb.Two_V;
  return {{}, {two_v, std::string(kamb_figure(kamb))}, [=] { print_kamb(NA, Beta, SR, kamb); }};
}

Outcome run_angle(const Given& given) {
  double phi1 = *given[0], rho1 = *given[1], phi2 = *given[2], rho2 = *given[3];
  if (!angle_in_range(phi1, rho1, phi2, rho2))
    return failure(30);
  std::optional<double> Theta = angle_of_cosine(stereographic_cosine(phi1, rho1, phi2, rho2));
  if (!Theta)
    return failure(31);
  double theta = *Theta;
  return {{}, {theta}, [theta] { print_stereographic(theta); }};
}

Outcome run_liquid(const Given& given) {
  double N_oil = *given[0], T_bot = *given[1], dndt_bot = *given[2], T_room = *given[3];
  if (!liquid_in_range(N_oil, T_bot, T_room, dndt_bot))
    return failure(32);
  double N_corr = corrected_index(N_oil, T_bot, T_room, dndt_bot);
  return {{}, {N_corr}, [=] { print_ref_liquid(N_oil, T_bot, T_room, dndt_bot, N_corr); }};
}

}  // namespace

const std::vector<Command>& command_table() {
  static const std::vector<Command> table = {
      {"indices",
       "Alpha, Beta, Gamma and 2Vx of a biaxial crystal: one computed from the other three",
       {{"alpha", "the least principal index Alpha"},
        {"beta", "the intermediate principal index Beta"},
        {"gamma", "the greatest principal index Gamma"},
        {"2vx", "the optic angle 2Vx about X, degrees"}},
       4,
       {"alpha", "beta", "gamma", "2vx", "2vz"},
       run_indices},
      {"compensator",
       "the retardation of a tilted Berek or Ehringhaus compensator plate",
       {{"type", "the compensator: berek or ehringhaus", {"berek", "ehringhaus"}},
        {"material", "the plate: quartz, calcite or mag (MgF2)", {"quartz", "calcite", "mag"}},
        {"thickness", "the plate thickness, millimetres (of each plate for Ehringhaus)"},
        {"lambda", "the wavelength, nanometres"},
        {"tilt", "the tilt angle, degrees"}},
       0,
       {"retardation"},
       run_compensator},
      {"retardation",
       "retardation, birefringence and thickness of a plate: one computed from the other two",
       {{"retardation", "the retardation, nanometres"},
        {"birefringence", "the birefringence (no unit)"},
        {"thickness", "the thickness, microns"}},
       3,
       {"retardation", "birefringence", "thickness"},
       run_retardation,
       {"order", "name", "srgb", "illuminant"},
       describe_retardation},
      {"snell",
       "Snell's law with the critical angle: one of ni, nt, theta i, theta t from the other three",
       {{"ni", "the index of the medium of incidence"},
        {"nt", "the index of the medium of transmission"},
        {"theta-i", "the angle of incidence, degrees"},
        {"theta-t", "the angle of refraction, degrees"}},
       4,
       {"ni", "nt", "theta_i", "theta_t", "critical_angle"},
       run_snell},
      {"brewster",
       "Brewster's angle of an interface",
       {{"ni", "the index of the medium of incidence"},
        {"nt", "the index of the medium of transmission"}},
       0,
       {"ni", "nt", "brewster_angle"},
       run_brewster},
      {"fresnel",
       "Fresnel's reflection coefficients rp, rs and the reflectance l (percent)",
       {{"ni", "the index of the medium of incidence"},
        {"nt", "the index of the medium of transmission"},
        {"theta-i", "the angle of incidence, degrees"},
        {"alpha", "the azimuth of the vibration to the plane of incidence, degrees"}},
       0,
       {"theta_t", "rp", "rs", "l"},
       run_fresnel},
      {"cauchy",
       "the Cauchy dispersion equation n = C1 + C2 / lambda^2 + C3 / lambda^4",
       {{"c1", "the coefficient C1"},
        {"c2", "the coefficient C2, square microns"},
        {"c3", "the coefficient C3, microns to the fourth"},
        {"lambda", "the wavelength, microns"}},
       0,
       {"n"},
       run_cauchy},
      {"gunter",
       "the Gunter dispersion equation 1 / (n^2 - 1) = b0 + b1 lambda + b2 / lambda + b3 / "
       "lambda^2",
       {{"b0", "the coefficient b0"},
        {"b1", "the coefficient b1, per nanometre"},
        {"b2", "the coefficient b2, nanometres"},
        {"b3", "the coefficient b3, square nanometres"},
        {"lambda", "the wavelength, nanometres"}},
       0,
       {"n"},
       run_gunter},
      {"sellmeier",
       "the linearized Sellmeier dispersion equation 1 / (n^2 - 1) = a0 + a1 / lambda^2",
       {{"a0", "the coefficient a0"},
        {"a1", "the coefficient a1, square nanometres"},
        {"lambda", "the wavelength, nanometres"}},
       0,
       {"n"},
       run_sellmeier},
      {"uniaxial",
       "Epsilon, Epsilon Prime, Omega and Theta of a uniaxial crystal: one from the other three",
       {{"epsilon", "the extraordinary index Epsilon"},
        {"epsilon-prime", "the index Epsilon Prime of the wave vibrating at Theta to c"},
        {"omega", "the ordinary index Omega"},
        {"theta", "the angle between the c axis and the vibration of Epsilon Prime, degrees"}},
       4,
       {"epsilon", "epsilon_prime", "omega", "theta"},
       run_uniaxial},
      {"section",
       "the index n of a direction in a biaxial crystal, or a principal index from it",
       {{"alpha", "the least principal index Alpha"},
        {"beta", "the intermediate principal index Beta"},
        {"gamma", "the greatest principal index Gamma"},
        {"n", "the index of light vibrating along the direction"},
        {"theta-x", "the angle of the direction to X (Alpha), degrees"},
        {"theta-y", "the angle of the direction to Y (Beta), degrees"},
        {"theta-z", "the angle of the direction to Z (Gamma), degrees"}},
       4,
       {"alpha", "beta", "gamma", "n"},
       run_section},
      {"kamb",
       "2V by Kamb's method, with the type of interference figure",
       {{"na", "the numerical aperture of the objective"},
        {"beta", "the index Beta"},
        {"sr", "the stage rotation, degrees"}},
       0,
       {"2v", "figure"},
       run_kamb},
      {"angle",
       "the angle between two directions of a stereographic projection, 0 to 180 degrees",
       {{"phi1", "the azimuth of direction 1, degrees"},
        {"rho1", "the angle of direction 1 from the pole, degrees"},
        {"phi2", "the azimuth of direction 2, degrees"},
        {"rho2", "the angle of direction 2 from the pole, degrees"}},
       0,
       {"theta"},
       run_angle},
      {"liquid",
       "the index of an immersion liquid corrected to room temperature",
       {{"n-oil", "the index printed on the bottle"},
        {"t-bot", "the temperature of that index, degrees Celsius"},
        {"dndt-bot", "the fall of the index per degree of warming (positive)"},
        {"t-room", "the room temperature, degrees Celsius"}},
       0,
       {"corrected_index"},
       run_liquid},
  };
  return table;
}

const Command* find_command(std::string_view name) {
  for (const Command& command : command_table()) {
    if (command.name == name)
      return &command;
  }
  return nullptr;
}

std::string quantity_key(std::string_view option) {
  std::string key(option);
  for (char& c : key) {
    if (c == '-')
      c = '_';
  }
  return key;
}
