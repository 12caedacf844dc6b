"use strict";
// Qt 6.4 starts a program through the createQtAppInstance() that the program's loopdemo.js
// defines; the page's start (page.js) calls Qt 6.8's qtLoad(). This gives page.js its qtLoad()
// on Qt 6.4, so that the same page runs on both Qt versions when they are compared
// (scripts/web-build.sh --compare-page). The page that ships runs on Qt 6.8 with Qt's own loader.
window.qtLoad = function (config) {
  const qt = config.qt || {};
  const exited = (exit) => {
    if (qt.onExit)
      qt.onExit(exit);
  };
  return Promise.resolve(qt.module).then((compiled) => createQtAppInstance({
    qtContainerElements: qt.containerElements,
    preRun: config.preRun || [],
    print: config.print,
    printErr: config.printErr,
    setStatus: config.setStatus,
    getPreloadedPackage: config.getPreloadedPackage,
    // The wasm is compiled already: instantiated with the imports emscripten asks for.
    instantiateWasm: (imports, success) => {
      WebAssembly.instantiate(compiled, imports).then(
        (instance) => success(instance, compiled),
        (e) => exited({ crashed: true, text: String(e) }));
      return {};
    },
    onAbort: (what) => exited({ crashed: true, text: String(what) }),
    quit: (code, e) => {
      if (code)
        exited({ code, crashed: Boolean(e && e.name !== "ExitStatus"), text: e ? String(e) : "" });
    },
  }));
};
