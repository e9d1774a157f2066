// The page's figures in Debian's headless Chromium: the first full frame from navigation (the
// main window's frame at both corners on the canvas; median of several loads), the sizes of the
// wasm and the script (raw and gzipped), and the CPU share of all of the browser's processes
// while the first screen rests.
//   node benchmarks/web_figures.js BUILD_WEB_DIR [runs] [idle_seconds]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const harness = require('../tests/web/harness');

const folder = path.resolve(process.argv[2] || 'build-web');
const runs = Number(process.argv[3] || 7);
const idleSeconds = Number(process.argv[4] || 10);
const playwright = harness.prepare(__filename, folder);
const { serve } = require('../tests/web/serve');

// Clock ticks of all descendants of a process (from /proc): here the browser's processes.
function ticksOf(root) {
  const parent = new Map();
  const ticks = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch {
      continue;
    }
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parent.set(Number(name), Number(f[1]));
    ticks.set(Number(name), Number(f[11]) + Number(f[12]));
  }
  let sum = 0;
  for (const [pid, t] of ticks) {
    if (pid === root) continue;
    for (let p = pid; p > 1; p = parent.get(p)) {
      if (p === root) {
        sum += t;
        break;
      }
    }
  }
  return sum;
}

// The CPU share (percent of a core) of the browser's processes over the idle seconds, from the
// moment the page has set no timer for a second (the first screen's own animations are over),
// and how many timers the page set meanwhile (the program's wakes).
async function restingShare(page) {
  const timers = () => page.evaluate(() => window.kalottaTimersSet || 0);
  for (let last = await timers(), since = Date.now(); Date.now() - since < 1000;) {
    await page.waitForTimeout(100);
    const now = await timers();
    if (now !== last) {
      last = now;
      since = Date.now();
    }
  }
  const n0 = await timers();
  const t0 = ticksOf(process.pid), w0 = process.hrtime.bigint();
  await page.waitForTimeout(idleSeconds * 1000);
  const t1 = ticksOf(process.pid), w1 = process.hrtime.bigint();
  const hz = 100; // clock ticks per second (USER_HZ)
  return { share: (t1 - t0) / hz / (Number(w1 - w0) / 1e9) * 100, wakes: (await timers()) - n0 };
}

// Counts the timers a page sets (the program's waits are timers).
const countTimers = () => {
  const set = window.setTimeout;
  window.kalottaTimersSet = 0;
  window.setTimeout = function (...args) {
    window.kalottaTimersSet += 1;
    return set.apply(this, args);
  };
};

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

(async () => {
  for (const file of ['kalotta.wasm', 'kalotta.js']) {
    const bytes = fs.readFileSync(path.join(folder, file));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    console.log(`${file}: ${(bytes.length / 1048576).toFixed(2)} MiB raw, ${(gz / 1048576).toFixed(2)} MiB gzipped`);
  }
  const server = await serve(folder, 0);
  const url = `http://127.0.0.1:${server.address().port}/kalotta.html`;
  const frames = [];
  let idle = null, floor = null;
  for (let i = 0; i < runs; ++i) {
    const browser = await harness.launch(playwright);
    const page = await browser.newPage({ viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 1 });
    if (i === runs - 1) await page.addInitScript(countTimers);
    await page.goto(url, { waitUntil: 'commit' });
    // The window is centred on the 1920 x 1080 page; the first frame is the first animation
    // frame that shows both corners of its frame.
    const at = await page.waitForFunction(() => {
      const c = document.getElementById('canvas');
      if (!c || c.width !== 1920) return false;
      const g = c.getContext('2d');
      const hex = (x, y) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3)).map((v) => v.toString(16).padStart(2, '0')).join('');
      const x = Math.floor((1920 - 993) / 2), y = Math.floor((1080 - 981) / 2);
      return hex(x, y) === '00bb00' && hex(x + 992, y + 980) === '004400' && hex(x + 43, y + 191) === '191010' ? performance.now() : false;
    }, null, { polling: 'raf', timeout: 60000 }).then((h) => h.jsonValue());
    frames.push(at);
    if (i === runs - 1) {
      idle = await restingShare(page);
      // The floor: the same browser showing a still page of nothing but a canvas.
      await page.goto('data:text/html,<canvas width=1920 height=1080></canvas>');
      floor = await restingShare(page);
    }
    await browser.close();
  }
  server.close();
  console.log(`first full frame from navigation: median ${median(frames).toFixed(0)} ms of ${runs} (${frames.map((f) => f.toFixed(0)).join(', ')})`);
  console.log(`CPU at rest over ${idleSeconds} s, all of Chromium's processes: ${idle.share.toFixed(2)} % of a core, ` +
    `${idle.wakes} timers set by the page (a still page in the same browser: ${floor.share.toFixed(2)} %)`);
})().catch((e) => harness.fail(e.stack || e.message));
