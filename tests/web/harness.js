// What the browser tests share: the skips for a missing tool, a network namespace of their own
// (the test re-runs itself inside `unshare -n`), the build's folder served on 127.0.0.1, Debian's
// Chromium driven by playwright-core, and the game's canvas read pixel by pixel in the page.
// Every wait waits for what it checks (polled at the page's animation frames), never for a time.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

const SKIP = 77;
const chromium = process.env.KALOTTA_CHROMIUM || '/usr/bin/chromium';

function skip(why) {
  console.log(`SKIP: ${why}`);
  process.exit(SKIP);
}
function fail(why) {
  console.error(`FAIL: ${why}`);
  process.exit(1);
}

// The checks before anything starts, then into a network namespace with its own loopback, once.
// Returns playwright-core (inside the namespace only).
function prepare(script, folder) {
  if (!fs.existsSync(chromium)) skip(`chromium is not installed (${chromium}; bash scripts/setup.sh --web)`);
  for (const file of ['kalotta.html', 'kalotta.js', 'kalotta.wasm']) {
    if (!fs.existsSync(path.join(folder, file))) skip(`no ${file} in ${folder} (cmake --build --preset web)`);
  }
  let playwright;
  try {
    playwright = require('playwright-core');
  } catch {
    skip(`playwright-core is not installed (cd ${__dirname} && npm ci)`);
  }
  if (!process.env.KALOTTA_WEB_NETNS) {
    for (const tool of ['unshare', 'ip']) {
      if (spawnSync('sh', ['-c', `command -v ${tool}`]).status !== 0) skip(`${tool} is not installed`);
    }
    const own = process.getuid() === 0 ? ['-n'] : ['-r', '-n'];
    const r = spawnSync('unshare', [...own, '--', 'sh', '-c', 'ip link set lo up && exec "$@"', 'sh',
      process.execPath, script, ...process.argv.slice(2)],
    { stdio: 'inherit', env: { ...process.env, KALOTTA_WEB_NETNS: '1' } });
    if (r.error) fail(`unshare: ${r.error.message}`);
    process.exit(r.status ?? 1);
  }
  return playwright;
}

async function launch(playwright) {
  // Chromium's own background traffic has nowhere to go here; these keep it from trying.
  return playwright.chromium.launch({
    executablePath: chromium,
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// The main window at 100 %: its size and the colours of its frame's corners.
const main = { width: 993, height: 981, topLeft: '00bb00', bottomRight: '004400' };

// In the page: the canvas pixel at (x, y) as "rrggbb".
function pixelSource() {
  return `(x, y) => {
    const c = document.getElementById('canvas').getContext('2d');
    const [r, g, b] = c.getImageData(x, y, 1, 1).data;
    return [r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('');
  }`;
}

// One loaded page of the game, with what its tests ask of it.
// Its points are the main window's client points at 100 %; the canvas shows them at the game's
// zoom (`zoom`, 2 at twice the density) in the screen's own pixels, `ratio` of them to a CSS pixel.
class Game {
  constructor(page, said, { zoom = 1, ratio = 1 } = {}) {
    this.page = page;
    this.said = said;
    this.zoom = zoom;
    this.ratio = ratio;
    this.x = 0;
    this.y = 0;
  }

  // A client point on the canvas (at the middle of the pixels that show it).
  at(x, y) {
    return { x: this.x + Math.floor((x + 0.5) * this.zoom), y: this.y + Math.floor((y + 0.5) * this.zoom) };
  }

  // Waits until `check` (a function of the page, given `arg` and the helper `pixel`) holds.
  async until(what, check, arg = null, timeout = 60000) {
    const got = await this.page.waitForFunction(({ arg, check, pixelFunction }) => {
      if (document.body.dataset.ended) return { ended: document.body.dataset.ended };
      const make = (text) => new Function(`return (${text});`)();
      return make(check)(make(pixelFunction), arg) || false;
    }, { arg, check: check.toString(), pixelFunction: pixelSource() }, { polling: 'raf', timeout })
      .then((h) => h.jsonValue(), (e) => ({ error: e.message.split('\n')[0] }));
    if (got && got.ended) fail(`the program ${got.ended} while waiting for ${what}\n${this.said.join('\n')}`);
    if (got && got.error) fail(`${what}: not within ${timeout / 1000} s (${got.error})\n${this.said.join('\n')}`);
    return got;
  }

  // The main window's place on the canvas, once its first picture shows.
  async findMain() {
    const at = await this.until('the main window\'s first picture', (pixel, m) => {
      const c = document.getElementById('canvas');
      // The frame's corner: the first of its colour, row by row; the opposite corner confirms it.
      const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const want = [0, 0xbb, 0];
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] !== want[0] || data[i + 1] !== want[1] || data[i + 2] !== want[2]) continue;
        const x = (i / 4) % c.width, y = Math.floor(i / 4 / c.width);
        return pixel(x + m.width - 1, y + m.height - 1) === m.bottomRight ? { x, y } : false;
      }
      return false;
    }, { ...main, width: main.width * this.zoom, height: main.height * this.zoom });
    this.x = at.x;
    this.y = at.y;
    return at;
  }

  // Waits until the main window's pixel (x, y) is (or with `not`, is not) one of `colours`.
  async untilPixel(what, x, y, colours, not = false) {
    return this.until(what, (pixel, a) => a.colours.includes(pixel(a.x, a.y)) !== a.not,
      { ...this.at(x, y), colours: [].concat(colours), not });
  }

  async pixel(x, y) {
    const p = this.at(x, y);
    return this.page.evaluate(`(${pixelSource()})(${p.x}, ${p.y})`);
  }

  // A picture of an area of the main window, to tell whether it changed.
  async area(x, y, w, h) {
    return this.page.evaluate(([x, y, w, h]) => {
      const d = document.getElementById('canvas').getContext('2d').getImageData(x, y, w, h).data;
      let s = 0;
      for (let i = 0; i < d.length; ++i) s = (s * 31 + d[i]) >>> 0;
      return s;
    }, [this.x + x * this.zoom, this.y + y * this.zoom, w * this.zoom, h * this.zoom]);
  }

  async untilAreaChanges(what, x, y, w, h, before) {
    return this.until(what, (pixel, a) => {
      const d = document.getElementById('canvas').getContext('2d').getImageData(a.x, a.y, a.w, a.h).data;
      let s = 0;
      for (let i = 0; i < d.length; ++i) s = (s * 31 + d[i]) >>> 0;
      return s !== a.before;
    }, { x: this.x + x * this.zoom, y: this.y + y * this.zoom, w: w * this.zoom, h: h * this.zoom, before });
  }

  async move(x, y) {
    const p = this.at(x, y);
    await this.page.mouse.move(p.x / this.ratio, p.y / this.ratio);
  }

  async click(x, y) {
    const p = this.at(x, y);
    await this.page.mouse.click(p.x / this.ratio, p.y / this.ratio);
  }
}

// Runs `body(game, context)` on a fresh page of the build in `folder` (1920 x 1080 at `ratio`
// 1, so that the game does not start fitted); `setUp(context)` prepares the context first.
async function withGame(playwright, folder, body, { setUp, viewport, ratio = 1, zoom = 1 } = {}) {
  const { serve } = require('./serve');
  const server = await serve(folder, 0);
  const url = `http://127.0.0.1:${server.address().port}/kalotta.html`;
  const browser = await launch(playwright);
  try {
    const context = await browser.newContext({ viewport: viewport || { width: 1920, height: 1080 }, deviceScaleFactor: ratio });
    if (setUp) await setUp(context, url);
    const open = async () => {
      const page = await context.newPage();
      const said = [];
      page.on('console', (m) => said.push(`console.${m.type()}: ${m.text()}`));
      page.on('pageerror', (e) => said.push(`page error: ${e.stack || e.message}`));
      await page.goto(url);
      return new Game(page, said, { zoom, ratio });
    };
    await body(await open(), { context, url, open });
  } finally {
    await browser.close();
    server.close();
  }
}

// Runs the named cases of `cases` (all without names on the command line after the folder).
function run(script, cases) {
  const folder = path.resolve(process.argv[2] || 'build-web');
  const playwright = prepare(script, folder);
  const names = process.argv.slice(3);
  (async () => {
    for (const [name, body] of Object.entries(cases)) {
      if (names.length && !names.includes(name)) continue;
      await body(playwright, folder);
      console.log(`ok: ${name}`);
    }
  })().catch((e) => fail(e.stack || e.message));
}

module.exports = { run, withGame, fail, main, prepare, launch };
