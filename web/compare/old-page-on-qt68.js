"use strict";
// The page of old started its program through Qt 6.4's createQtAppInstance(), with a canvas of
// the design's size to draw into. On Qt 6.8 the same start is Qt's qtLoad() with an element to
// hold Qt's own canvases: the canvas's parent, the design's size as before. Only for comparing
// the program of old on both Qt versions (scripts/web-compare.sh); loaded after qtloader.js.
window.createQtAppInstance = function (config) {
  const canvas = config.qtContainerElements[0];
  const container = canvas.parentElement;
  canvas.remove();
  let instance;
  return qtLoad({
    preRun: [(module) => { instance = module; }],
    qt: {
      containerElements: [container],
      entryFunction: window.loopdemo_entry,
      onExit: (exit) => {
        if (exit.crashed)
          config.onAbort(exit.text);
        else if (exit.code)
          config.quit(exit.code);
      },
    },
    print: config.print,
    printErr: config.printErr,
    setStatus: config.setStatus,
  }).then(() => instance);
};
