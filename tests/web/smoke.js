// The browser build's first screen: serves the build's folder on 127.0.0.1, loads the page in
// Debian's Chromium (headless, driven by playwright-core) and waits until the canvas shows the
// main window's first picture: its green frame at two corners and the empty board in a feed cell.
//   node smoke.js BUILD_FOLDER
// Skips (77) when Chromium, playwright-core, unshare/ip or the build is missing. Runs in a
// network namespace of its own, so that neither the page nor the browser meets anything else.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

const SKIP = 77;
const chromium = process.env.KALOTTA_CHROMIUM || '/usr/bin/chromium';
const folder = path.resolve(process.argv[2] || 'build-web');

function skip(why) {
  console.log(`SKIP: ${why}`);
  process.exit(SKIP);
}
function fail(why) {
  console.error(`FAIL: ${why}`);
  process.exit(1);
}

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

// Into a network namespace with its own loopback, once.
if (!process.env.KALOTTA_WEB_NETNS) {
  for (const tool of ['unshare', 'ip']) {
    if (spawnSync('sh', ['-c', `command -v ${tool}`]).status !== 0) skip(`${tool} is not installed`);
  }
  const own = process.getuid() === 0 ? ['-n'] : ['-r', '-n'];
  const r = spawnSync('unshare', [...own, '--', 'sh', '-c', 'ip link set lo up && exec "$@"', 'sh',
    process.execPath, __filename, ...process.argv.slice(2)],
  { stdio: 'inherit', env: { ...process.env, KALOTTA_WEB_NETNS: '1' } });
  if (r.error) fail(`unshare: ${r.error.message}`);
  process.exit(r.status ?? 1);
}

const { serve } = require('./serve');

// The main window at 100 %: client points and the colours the desktop tests see there.
const width = 993, height = 981;
const expected = [
  { x: 0, y: 0, rgb: '00bb00', what: 'outer frame, top-left corner' },
  { x: 992, y: 980, rgb: '004400', what: 'outer frame, bottom-right corner' },
  { x: 43, y: 191, rgb: '191010', what: 'empty feed cell of the idle board' },
];

(async () => {
  const server = await serve(folder, 0);
  const url = `http://127.0.0.1:${server.address().port}/kalotta.html`;
  // Chromium's own background traffic has nowhere to go here; these keep it from trying.
  const browser = await playwright.chromium.launch({
    executablePath: chromium,
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  const said = [];
  try {
    // A screen larger than the window, so that the game does not start fitted.
    const page = await browser.newPage({ viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 1 });
    page.on('console', (m) => said.push(`console.${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => said.push(`page error: ${e.stack || e.message}`));
    await page.goto(url);
    // Waits for the picture itself (polled at each animation frame), not for a time.
    const shown = await page.waitForFunction(({ width, height, expected }) => {
      if (document.body.dataset.ended) return { ended: document.body.dataset.ended };
      const canvas = document.getElementById('canvas');
      if (!canvas || canvas.width !== width || canvas.height !== height) return false;
      // A copy, so that any kind of drawing context of the game's canvas can be read.
      const copy = document.createElement('canvas');
      copy.width = width;
      copy.height = height;
      const ctx = copy.getContext('2d');
      ctx.drawImage(canvas, 0, 0);
      return expected.every(({ x, y, rgb }) => {
        const [r, g, b] = ctx.getImageData(x, y, 1, 1).data;
        return [r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('') === rgb;
      });
    }, { width, height, expected }, { polling: 'raf', timeout: 120000 }).then((h) => h.jsonValue(), (e) => e);
    if (shown !== true) {
      if (shown.ended) fail(`the program ${shown.ended} before its first screen showed\n${said.join('\n')}`);
      const seen = await page.evaluate(({ expected }) => {
        const canvas = document.getElementById('canvas');
        if (!canvas) return 'no canvas';
        const copy = document.createElement('canvas');
        copy.width = canvas.width;
        copy.height = canvas.height;
        const ctx = copy.getContext('2d');
        ctx.drawImage(canvas, 0, 0);
        const at = expected.map(({ x, y, what }) => {
          const [r, g, b] = ctx.getImageData(x, y, 1, 1).data;
          return `${what} (${x}, ${y}): ${[r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('')}`;
        });
        return `canvas ${canvas.width} x ${canvas.height}; ${at.join('; ')}`;
      }, { expected }).catch((e) => `unreadable: ${e.message}`);
      fail(`the first screen did not show (${shown.message.split('\n')[0]}): ${seen}\n${said.join('\n')}`);
    }
    console.log(`first screen shown at ${url}`);
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => fail(e.stack || e.message));
