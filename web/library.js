// What the game calls in the page (web/pre.js holds the page's side).
mergeInto(LibraryManager.library, {
  tunas_page_sync: function () { Module.tunasSync(); },
  // SDL's browser audio calls these two from its own inline script, which the linker cannot see.
  tunas_page_ready__deps: ['$autoResumeAudioContext', '$dynCall'],
  tunas_page_ready: function () { Module.tunasReady(); },
  tunas_page_ended: function (status) { Module.tunasEnded(status); },
});
