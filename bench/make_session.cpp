// Writes a long scripted session to standard output: calculations spread over
// all ten topics and the Snell's law screen, in runs of a few to a few dozen
// per visit, as a script that tabulates a quantity would type them, with
// rejected numbers and range errors among them.
//
//   make_session [calculations]     (default 100000)
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A small fixed generator, so that every run writes the same session.
unsigned next_random() {
  static unsigned state = 12345;
  state = state * 1103515245u + 12345u;
  return (state >> 16) & 0x7fff;
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

// One calculation on an open screen: the selection, the numbers, and the
// Return that ends the closing wait (or the pause of the error reported in
// its place).  Every eighth number is first typed wrong.
struct Calculation {
  std::string lines;
  int count = 0;

  void field(double value) {
    if (++count % 8 == 0)
      lines += "1,5\n";
    lines += number(value) + "\n";
  }
};

std::string one_calculation(char topic, int step, bool out_of_range) {
  Calculation c;
  double t = step % 40;
  switch (topic) {
    case 'A':
      c.lines += "4\n";
      c.field(1.5);
      c.field(out_of_range ? 1.5 : 1.6 + t / 1000);
      c.field(1.7);
      break;
    case 'B':
      c.lines += step % 2 ? "1\n" : "2\n";
      c.lines += std::to_string(1 + step % 3) + "\n";
      c.field(1.0);
      c.field(out_of_range ? 300 : 400 + 10 * t);
      c.field(1 + t);
      break;
    case 'C':
      c.lines += "1\n";
      c.field(0.001 * (1 + t));
      c.field(out_of_range ? 1000.5 : 30);
      break;
    case 'D':
      if (step % 2) {
        c.lines += "2\n";
        c.field(out_of_range ? 1.6 : 1.5);
        c.field(1.5 + t / 100);
      } else {
        c.lines += "3\n";
        c.field(1.0);
        c.field(out_of_range ? 3.5 : 1.5);
        c.field(2 * t);
        c.field(45);
      }
      break;
    case 'S':  // Snell's law, under topic D
      c.lines += std::to_string(1 + step % 4) + "\n";
      if (step % 4 != 0)
        c.field(out_of_range ? 3.0 : 1.5);
      if (step % 4 != 1)
        c.field(1.3);
      if (step % 4 != 2)
        c.field(1 + t);
      if (step % 4 != 3)
        c.field(1 + t / 2);
      break;
    case 'E':
      if (step % 3 == 0) {
        c.lines += "1\n";
        c.field(1.5);
        c.field(0.01);
        c.field(0);
        c.field(out_of_range ? 589 : 0.4 + t / 100);
      } else if (step % 3 == 1) {
        c.lines += "2\n";
        c.field(0.71966632);
        c.field(1.7111015e-05);
        c.field(7.64024834);
        c.field(-7134.65530769);
        c.field(out_of_range ? 1200 : 400 + 10 * t);
      } else {
        c.lines += "3\n";
        c.field(1);
        c.field(1000);
        c.field(out_of_range ? 300 : 400 + 10 * t);
      }
      break;
    case 'F':
      c.lines += "2\n";
      c.field(1.49);
      c.field(out_of_range ? 3.0 : 1.66);
      c.field(2 * t);
      break;
    case 'G':
      c.lines += "4\n";
      c.field(1.5);
      c.field(1.6);
      c.field(1.7);
      c.field(60);
      c.field(60);
      c.field(out_of_range ? 50 : 45);
      break;
    case 'H':
      c.lines += "1\n";
      c.field(0.85);
      c.field(1.6);
      c.field(out_of_range ? 50 : 1 + t);
      break;
    case 'I':
      c.lines += "1\n";
      c.field(10 * t);
      c.field(20);
      c.field(50);
      c.field(out_of_range ? 95 : 70);
      break;
    case 'J':
      c.lines += "1\n";
      c.field(1.54);
      c.field(25);
      c.field(out_of_range ? 0.5 : 0.001);
      c.field(10 + t);
      break;
  }
  return c.lines + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  long total = argc > 1 ? std::atol(argv[1]) : 100000;
  const char topics[] = "ABCDSEFGHIJ";
  std::string session;
  long done = 0;
  for (int visit = 0; done < total; ++visit) {
    char topic = topics[visit % 11];
    int run = 1 + static_cast<int>(next_random() % 40);
    session += topic == 'S' ? "D\n1\n" : std::string(1, topic) + "\n";
    for (int step = 0; step < run && done < total; ++step, ++done)
      session += one_calculation(topic, step, next_random() % 16 == 0);
    session += topic == 'S' ? "Q\nQ\n" : "Q\n";
    if (session.size() > (1 << 20)) {
      std::fputs(session.c_str(), stdout);
      session.clear();
    }
  }
  session += "Q\n";
  std::fputs(session.c_str(), stdout);
  return 0;
}
