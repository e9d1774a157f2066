// The page's side of the web host (linked with --js-library): the canvas as the screen, the
// page's input as a queue of small records that the host takes one at a time, a wait that
// sleeps until the next record or the deadline, and the pointer's shapes as CSS cursors.
// Nothing here calls into the program: a listener only queues, and wakes a waiting program.

mergeInto(LibraryManager.library, {
  $kalottaPage: {
    queue: [],
    wake: null,
    canvas: null,
    context: null,
    cursors: {},
    // A record: [kind, x, y, button, key]; kinds as the host's PageInput.
    push: function (record) {
      kalottaPage.queue.push(record);
      if (kalottaPage.wake) kalottaPage.wake();
    },
    ratio: function () {
      return window.devicePixelRatio > 0 ? window.devicePixelRatio : 1;
    },
  },

  // 1: listening; 0: the page has no canvas.
  kalotta_web_start__deps: ['$kalottaPage'],
  kalotta_web_start: function () {
    var canvas = document.getElementById('canvas');
    if (!canvas) return 0;
    var page = kalottaPage;
    page.canvas = canvas;
    page.context = canvas.getContext('2d', { alpha: false });
    if (!page.context) return 0;
    var at = function (e, kind, button) {
      var r = canvas.getBoundingClientRect();
      var k = page.ratio();
      page.push([kind, Math.floor((e.clientX - r.left) * k), Math.floor((e.clientY - r.top) * k), button, 0]);
    };
    // The browser's order of buttons (left, middle, right) in ours (left, right, middle).
    var buttonOf = function (b) {
      return b === 2 ? 1 : b === 1 ? 2 : 0;
    };
    canvas.addEventListener('pointermove', function (e) {
      at(e, 1, 0);
    });
    canvas.addEventListener('pointerdown', function (e) {
      // Moves and the release reach the page while the button is held, wherever they are.
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch (err) {
      }
      canvas.focus({ preventScroll: true });
      at(e, 1, 0);
      at(e, 2, buttonOf(e.button));
      e.preventDefault();
    });
    canvas.addEventListener('pointerup', function (e) {
      at(e, 1, 0);
      at(e, 3, buttonOf(e.button));
      e.preventDefault();
    });
    canvas.addEventListener('pointerleave', function (e) {
      if (e.buttons === 0) page.push([9, 0, 0, 0, 0]);
    });
    // The browser's key codes are the classic desktop's virtual keys that the program counts in.
    // Its own keys stay the browser's (reload, full screen, its tools), and so do its shortcuts
    // but the zoom's, which are the game's.
    var ours = function (e) {
      var c = e.keyCode;
      if (c === 116 || c === 122 || c === 123) return false;
      if (e.ctrlKey || e.metaKey) return c === 187 || c === 189 || c === 107 || c === 109 || c === 48 || c === 96 || c === 17;
      return true;
    };
    window.addEventListener('keydown', function (e) {
      if (!ours(e)) return;
      page.push([4, 0, 0, 0, e.keyCode]);
      e.preventDefault();
    });
    window.addEventListener('keyup', function (e) {
      if (!ours(e)) return;
      page.push([5, 0, 0, 0, e.keyCode]);
      e.preventDefault();
    });
    // The page seen and with the focus is the program active; anything else is another
    // program's turn (a tab hidden or the window left).
    window.addEventListener('blur', function () {
      page.push([7, 0, 0, 0, 0]);
    });
    window.addEventListener('focus', function () {
      if (document.visibilityState === 'visible') page.push([6, 0, 0, 0, 0]);
    });
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState !== 'visible') page.push([7, 0, 0, 0, 0]);
      else if (document.hasFocus()) page.push([6, 0, 0, 0, 0]);
    });
    window.addEventListener('resize', function () {
      page.push([8, 0, 0, 0, 0]);
    });
    if (document.visibilityState !== 'visible') page.push([7, 0, 0, 0, 0]);
    // A later tab's request, heard by the single-instance guard's channel, wakes the program;
    // one heard before the page listened is taken at the first turn.
    Module.kalottaWake = function () {
      page.push([10, 0, 0, 0, 0]);
    };
    if (Module.kalottaRaises && Module.kalottaRaises.length) page.push([10, 0, 0, 0, 0]);
    return 1;
  },

  // The page to the front where the browser lets a page take the focus.
  kalotta_web_focus__deps: ['$kalottaPage'],
  kalotta_web_focus: function () {
    try {
      window.focus();
      if (kalottaPage.canvas) kalottaPage.canvas.focus({ preventScroll: true });
    } catch (e) {
    }
  },

  // A later tab's notice (UTF-8 at `text`) in the game's place: the canvas gives way to it.
  kalotta_web_notice: function (text) {
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.style.display = 'none';
    var notice = document.createElement('p');
    notice.id = 'notice';
    notice.textContent = UTF8ToString(text);
    document.body.appendChild(notice);
  },

  // The page's size in CSS pixels and its pixel ratio (in thousandths) into out[0..2].
  kalotta_web_screen__deps: ['$kalottaPage'],
  kalotta_web_screen: function (out) {
    HEAP32[out >> 2] = window.innerWidth | 0;
    HEAP32[(out >> 2) + 1] = window.innerHeight | 0;
    HEAP32[(out >> 2) + 2] = Math.round(kalottaPage.ratio() * 1000);
  },

  // The canvas at the screen's own pixels, laid over the whole page.
  kalotta_web_size__deps: ['$kalottaPage'],
  kalotta_web_size: function (width, height, cssWidth, cssHeight) {
    var canvas = kalottaPage.canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
  },

  // The area (x, y, w, h) of the screen picture (width x height RGBA pixels at `pixels`) onto
  // the canvas.
  kalotta_web_put__deps: ['$kalottaPage'],
  kalotta_web_put: function (pixels, width, height, x, y, w, h) {
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    kalottaPage.context.putImageData(image, 0, 0, x, y, w, h);
  },

  // The next record into out[0..4]; 0 when there is none.
  kalotta_web_take__deps: ['$kalottaPage'],
  kalotta_web_take: function (out) {
    var record = kalottaPage.queue.shift();
    if (!record) return 0;
    for (var i = 0; i < 5; ++i) HEAP32[(out >> 2) + i] = record[i];
    return 1;
  },

  // Sleeps until a record comes or `ms` passed (ms < 0: no limit). The page runs meanwhile.
  kalotta_web_wait__deps: ['$kalottaPage'],
  kalotta_web_wait: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      var page = kalottaPage;
      if (page.queue.length > 0) {
        wakeUp();
        return;
      }
      var timer = null;
      var done = function () {
        if (timer !== null) clearTimeout(timer);
        page.wake = null;
        wakeUp();
      };
      if (ms >= 0) timer = setTimeout(done, ms);
      page.wake = done;
    });
  },

  // Shape `id` as the pointer: -1 hidden, 0 the browser's arrow, others the picture given
  // (w x h RGBA at `rgba`, hot spot hx, hy, in the screen's own pixels), made once.
  kalotta_web_cursor__deps: ['$kalottaPage'],
  kalotta_web_cursor: function (id, rgba, w, h, hx, hy) {
    var page = kalottaPage;
    var css = id < 0 ? 'none' : id === 0 ? 'default' : page.cursors[id];
    if (css === undefined) {
      var picture = document.createElement('canvas');
      picture.width = w;
      picture.height = h;
      picture.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + w * h * 4)), w, h), 0, 0);
      var url = 'url(' + picture.toDataURL('image/png') + ')';
      var k = page.ratio();
      // A picture of the screen's own pixels is shown at its CSS size.
      css = k === 1 ? url + ' ' + hx + ' ' + hy + ', default'
        : '-webkit-image-set(' + url + ' ' + k + 'x) ' + Math.floor(hx / k) + ' ' + Math.floor(hy / k) + ', default';
      page.cursors[id] = css;
    }
    page.canvas.style.cursor = css;
  },
});
