// The page's numbers against the program's, on many plates, interfaces and
// crystals chosen at random (the same ones every run): the WebAssembly module
// is loaded in node and asked as the page asks it, and the program is run as
// `prismel COMMAND` and `prismel COMMAND --json` on the same values.  Every
// result line must be the same byte for byte and every value the same to 12
// decimal places (the browser's sines may differ from the C library's in the
// last bit); the count of values that are the same double is printed.  Grains
// chosen at random are identified by both, to the same lines and JSON.
'use strict';
const { execFileSync } = require('child_process');
const assert = require('assert');

const PrismelModule = require(process.env.PRISMEL_MODULE);
const BINARY = process.env.PRISMEL_BINARY;
const PER_COMMAND = 60;

let seed = 20261224;
function random() {  // mulberry32
  seed = (seed + 0x6d2b79f5) | 0;
  let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
  t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const between = (low, high) => (low + random() * (high - low)).toFixed(4);

const CASES = {
  indices: () => ({ alpha: '1.54', beta: between(1.541, 1.559), gamma: '1.56' }),
  compensator: () => ({ type: random() < 0.5 ? 'berek' : 'ehringhaus', material: 'quartz',
    thickness: between(0.1, 2), lambda: between(450, 650), tilt: between(0, 30) }),
  retardation: () => ({ birefringence: between(0.001, 0.2), thickness: between(1, 100) }),
  snell: () => ({ ni: between(1.1, 2.5), nt: between(1.1, 2.5), theta_i: between(0, 89) }),
  brewster: () => ({ ni: between(1.01, 1.5), nt: between(1.51, 2.9) }),
  fresnel: () => ({ ni: between(1.1, 2), nt: between(1.1, 2.5), theta_i: between(0, 80),
    alpha: between(0, 90) }),
  cauchy: () => ({ c1: between(1.4, 1.7), c2: between(0.001, 0.01), c3: between(0, 0.001),
    lambda: between(0.4, 0.7) }),
  gunter: () => ({ b0: between(0.5, 1.5), b1: '0', b2: between(0, 10), b3: between(0, 1000),
    lambda: between(400, 700) }),
  sellmeier: () => ({ a0: between(0.5, 1.5), a1: between(1000, 9000), lambda: between(400, 700) }),
  uniaxial: () => ({ epsilon: between(1.4, 1.7), omega: between(1.4, 1.7), theta: between(0, 90) }),
  section: () => ({ alpha: '1.635', beta: '1.651', gamma: '1.67', theta_x: between(10, 80),
    theta_y: between(10, 80), theta_z: between(10, 80) }),
  kamb: () => ({ na: between(0.3, 0.85), beta: between(1.3, 2.5), sr: between(1, 45) }),
  angle: () => ({ phi1: between(0, 360), rho1: between(0, 90), phi2: between(0, 360),
    rho2: between(0, 90) }),
  liquid: () => ({ n_oil: between(1.4, 1.8), t_bot: between(20, 25),
    dndt_bot: between(0.0003, 0.0005), t_room: between(15, 30) }),
};

const IDENTIFY_OPTIONS = { two_v: '--2v' };
const pick = (words) => words[Math.floor(random() * words.length)];

// What may be seen of a grain, each observation there half the time.
function grain() {
  const seen = {};
  const maybe = (key, value) => { if (random() < 0.5) seen[key] = value(); };
  maybe('optic', () => pick(['isotropic', 'uniaxial', 'biaxial']));
  maybe('sign', () => pick(['positive', 'negative']));
  maybe('two_v', () => between(0, 90));
  maybe('birefringence', () => between(0, 0.2));
  maybe('n', () => between(1.4, 2));
  maybe('relief', () => pick(['low', 'moderate', 'high', 'very-high']));
  maybe('pleochroic', () => pick(['yes', 'no']));
  maybe('elongation', () => pick(['slow', 'fast']));
  maybe('extinction', () => pick(['parallel', 'inclined', 'symmetrical']));
  return seen;
}

function program(command, inputs, json, extra) {
  const args = [command, ...(extra || [])];
  for (const [key, value] of Object.entries(inputs)) args.push('--' + key.replace(/_/g, '-'), value);
  if (json) args.push('--json');
  try {
    return { status: 0, out: execFileSync(BINARY, args, { stdio: ['ignore', 'pipe', 'pipe'] }).toString() };
  } catch (failed) {
    return { status: failed.status, out: failed.stderr.toString() };
  }
}

PrismelModule().then((module) => {
  const ask = (request) =>
    JSON.parse(module.ccall('prismel_call', 'string', ['string'], [JSON.stringify(request)]));
  let computed = 0, refused = 0, values = 0, identical = 0, largest = 0;
  for (const [command, inputsOf] of Object.entries(CASES)) {
    for (let i = 0; i < PER_COMMAND; ++i) {
      const inputs = inputsOf();
      const page = ask({ command: command, inputs: inputs });
      const text = program(command, inputs, false);
      const where = command + ' ' + JSON.stringify(inputs);
      if (text.status !== 0) {
        // A broken rule or an undefined result: the same report.
        assert.strictEqual(text.status, 3, where + ': ' + text.out);
        // The command line names itself and the error's number where the
        // dialogue says "Error - ".
        assert.strictEqual(page.lines, text.out.replace(/^prismel [a-z]+: error [0-9]+: /gm, 'Error - '),
          where);
        refused++;
        continue;
      }
      assert.strictEqual(page.lines, text.out, where);
      const expected = JSON.parse(program(command, inputs, true).out).results;
      assert.deepStrictEqual(Object.keys(page.results), Object.keys(expected), where);
      for (const [name, result] of Object.entries(expected)) {
        // A list of numbers (a colour's CIELAB or XYZ) is compared number by number.
        const numeric = Array.isArray(result) && result.every((one) => typeof one === 'number');
        if (typeof result !== 'number' && !numeric) {
          assert.deepStrictEqual(page.results[name], result, where + ' ' + name);
          continue;
        }
        const shownAll = numeric ? page.results[name] : [page.results[name]];
        const expectedAll = numeric ? result : [result];
        assert.strictEqual(shownAll.length, expectedAll.length, where + ' ' + name);
        expectedAll.forEach((value, i) => {
          const shown = shownAll[i];
          values++;
          const difference = Math.abs(shown - value);
          assert.ok(difference <= 1e-12 * Math.max(1, Math.abs(value)), where + ' ' + name +
            ': ' + shown + ' against ' + value);
          if (difference === 0) identical++;
          largest = Math.max(largest, difference / Math.max(1, Math.abs(value)));
        });
      }
      computed++;
    }
  }
  console.log(computed + ' calculations and ' + refused + ' refusals: every result line the same; ' +
    identical + ' of ' + values + ' values the same double, the others within ' +
    largest.toExponential(1) + ' (relative)');
  // Grains: the page's table of minerals and its ranking are the program's.
  for (let i = 0; i < PER_COMMAND; ++i) {
    const seen = grain();
    const page = ask({ command: 'identify', inputs: seen });
    const args = ['identify'];
    for (const [key, value] of Object.entries(seen)) args.push(IDENTIFY_OPTIONS[key] || '--' + key, value);
    const where = 'identify ' + JSON.stringify(seen);
    assert.strictEqual(page.lines, program(args[0], {}, false, args.slice(1)).out, where);
    assert.deepStrictEqual(page.results, JSON.parse(program(args[0], {}, true, args.slice(1)).out).results,
      where);
  }
  console.log(PER_COMMAND + ' grains identified: the same candidates, scores and fits');
}).catch((error) => {
  console.error(error);
  process.exit(1);
});
