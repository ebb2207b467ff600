// The page's side of the game, run before main: the data folder on the browser's persistent
// storage, copied back after every durable write and before the page is hidden; the first touch,
// which unlocks the sound and starts the game; the back gesture; the offline worker.
(function () {
  var front = document.getElementById('front');
  var statusLine = document.getElementById('status');
  var play = document.getElementById('play');

  Module.setStatus = function (text) { if (text) statusLine.textContent = text; };
  Module.printErr = function (text) { console.warn(text); };

  // The store and the paintings live in IndexedDB, read into the data folder before main runs.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('tunas-data');
    FS.syncfs(true, function (err) {
      if (err) console.error('tunas: cannot read the kept progress: ' + err);
      removeRunDependency('tunas-data');
    });
  });

  // One copy at a time; a write during a copy asks for one more after it. A copy fails when a file
  // it listed is gone before it is read (the store's journal lives only while a commit runs): it is
  // made again at once, so the latest state still reaches the storage; only a copy that keeps
  // failing is reported.
  var syncing = false, again = false, failures = 0;
  Module.tunasSyncs = 0;  // copies that reached the storage, for the tests
  Module.tunasSync = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (!err) {
        failures = 0;
        Module.tunasSyncs++;
      } else if (++failures <= 3) {
        again = true;
      } else {
        console.error('tunas: cannot keep progress: ' + err);
      }
      if (again) { again = false; Module.tunasSync(); }
    });
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.tunasSync();
  });
  window.addEventListener('pagehide', function () { Module.tunasSync(); });

  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }

  function start() {
    if (front.classList.contains('gone')) return;
    var ctx = audioContext();
    if (ctx && ctx.state !== 'running') ctx.resume();
    front.classList.add('gone');
    // On a phone or tablet the game takes the whole screen, turned landscape.
    if (window.matchMedia('(pointer: coarse)').matches && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function () {});
    }
    Module.canvas.focus();
    Module._tunas_web_start();
  }

  // The first frame is drawn: the game waits for a touch, unless sound may already play.
  Module.tunasReady = function () {
    var ctx = audioContext();
    if (ctx && ctx.state === 'running') { start(); return; }
    front.classList.add('ready');
  };
  play.addEventListener('pointerdown', function (e) { e.preventDefault(); start(); });
  play.addEventListener('touchstart', function (e) { e.preventDefault(); start(); }, { passive: false });

  // The game has ended (back on home): nothing keeps running; a touch starts it again.
  Module.tunasEnded = function (status) {
    Module.tunasSync();
    front.classList.remove('gone', 'ready');
    statusLine.textContent = status === 0 ? 'Jumpa lagi!' : 'Tunas tidak dapat dimulakan.';
    front.addEventListener('pointerdown', function () { location.reload(); }, { once: true });
  };

  // The browser's back gesture is the game's back key; the page stays.
  history.pushState({ tunas: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ tunas: true }, '');
    if (Module._tunas_web_back) Module._tunas_web_back();
  });

  Module.tunasProbe = function (question) {
    return Module.ccall('tunas_web_probe', 'string', ['string'], [question]);
  };

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('tunas: no offline copy: ' + err);
    });
  }
})();
