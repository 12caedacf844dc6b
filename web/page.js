"use strict";
// Starts the program in the page's window area once the browser is known to be able to run it:
// fetches the program with a progress bar that counts the real bytes, hands it to Qt's loader,
// and says plainly, in Russian, what is missing or what went wrong. It also keeps the page in
// the service worker's cache for a class without a network, gives the touch keyboard digits and
// the minus, keeps the window clear of a CSS zoom on the page, and turns the browser's full
// screen on and off for the program (F11) and for a double tap on the line above the window.
(function () {
  const status = document.getElementById("status");
  const statusText = document.getElementById("status-text");
  const progress = document.getElementById("progress");
  const windowArea = document.getElementById("window");

  function say(text, isError) {
    statusText.textContent = text;
    status.classList.toggle("error", Boolean(isError));
    progress.hidden = true;
    status.hidden = false;
  }

  // Russian megabytes, one decimal: "15,7 МБ".
  function megabytes(bytes) {
    return (bytes / 1e6).toLocaleString("ru-RU", { minimumFractionDigits: 1,
                                                   maximumFractionDigits: 1 }) + " МБ";
  }

  // Embedded in another page (a learning platform's frame), the page takes the keyboard only
  // once the user comes to it (a click, a tap, a key, Tab into the frame): Qt focuses its
  // window's canvas as the window shows and its hidden field as a box opens, which would take
  // the keys from the host page's own fields. And no focus scrolls anything: a focused
  // element out of sight would scroll the host page to it.
  const embedded = window.self !== window.top;
  let userCame = !embedded;
  const focusElement = HTMLElement.prototype.focus;
  HTMLElement.prototype.focus = function (options) {
    if (userCame)
      focusElement.call(this, Object.assign({}, options, { preventScroll: true }));
  };
  if (!userCame) {
    const come = () => {
      if (userCame)
        return;
      userCame = true;
      // By Tab the frame has the focus but nothing in it, or the line's first control, and a
      // click leaves it where the page held it back: Qt's active window takes it, once Qt has
      // seen the click, so that the run's keys play at once. The controls are a Tab away.
      setTimeout(() => {
        if (document.getElementById("controls")?.contains(document.activeElement))
          document.activeElement.blur();
        window.loopdemoModule?._loopdemo_take_keys?.();
      }, 0);
    };
    for (const type of ["pointerdown", "touchstart", "keydown"])
      window.addEventListener(type, come, true);
    window.addEventListener("focus", come);
  }

  // A lesson's set-up from the page's address, for a teacher's link or frame (docs/browser.md):
  // n proposes N in the input box (the student still confirms it), zoom is a step in per cent
  // or "fit", table=1 opens the trace table and predict=1 turns «Предскажи шаг» on
  // (src/web/pagecontrols.cpp; 0 leaves either off). Anything else is left out with a note.
  window.loopdemoLesson = {};
  for (const [key, value] of new URLSearchParams(location.search)) {
    if (key === "n" && /^-?\d{1,9}$/.test(value))
      window.loopdemoLesson.n = value;
    else if (key === "zoom" && /^(fit|100|125|150|175|200|250|300)$/.test(value))
      window.loopdemoLesson.zoom = value === "fit" ? 0 : Number(value);
    else if ((key === "table" || key === "predict") && /^[01]$/.test(value))
      window.loopdemoLesson[key] = value === "1";
    else
      console.info(`loopdemo: "${key}=${value}" in the page's address is not a lesson's ` +
                   "set-up (n=-999999999…999999999, zoom=fit|100…300, table=0|1, " +
                   "predict=0|1): left out");
  }

  if (location.protocol === "file:") {
    // No browser runs WebAssembly from a page opened from the disk: say how to serve it.
    statusText.textContent = "";
    statusText.append(
      "Эта страница открыта как файл с диска, а браузеры не запускают программу с такой " +
      "страницы. Откройте её через веб-сервер: например, в папке страницы выполните команду ");
    const command = document.createElement("code");
    command.textContent = "python3 -m http.server 8000";
    statusText.append(command, " и откройте в браузере адрес ");
    const address = document.createElement("code");
    address.textContent = "http://localhost:8000/";
    statusText.append(address, ". Или запустите обычную программу для Windows или Linux.");
    status.classList.add("error");
    return;
  }
  if (typeof WebAssembly !== "object" || typeof WebAssembly.compile !== "function") {
    say("Этот браузер не умеет запускать WebAssembly, а программе он нужен. Откройте страницу " +
        "в свежей версии Chrome, Firefox, Edge или Safari.", true);
    return;
  }

  // The service worker keeps every file of the page after the first visit, so that the page
  // opens and runs without a network. Only a secure page (https, or this computer) may have one.
  // It is registered once the window is up: installing, it fills its cache from what the page
  // has fetched by then (sw.js), and on a slow line it must not share the line with the page.
  // Whether the files come from its cache is known before they are asked for.
  const fromSavedCopy = Boolean(navigator.serviceWorker?.controller);
  function keepForOffline() {
    if ("serviceWorker" in navigator && window.isSecureContext) {
      navigator.serviceWorker.register("sw.js").catch(
        (e) => console.log("Страница не сохранится для работы без сети: " + e.message));
    }
  }

  // Fetches a file of the page with its bytes counted for the progress bar; the size the server
  // sends may be the compressed one, so the count is against the real size the build wrote down.
  // onResponse learns how the server sends it: its encoding and, where it says, its length.
  async function fetchCounted(name, onBytes, onResponse) {
    let response;
    try {
      response = await fetch(name);
    } catch (e) {
      throw new Error("Не удалось загрузить файл программы " + name + ": нет связи с сервером. " +
                      "Проверьте соединение и обновите страницу.");
    }
    if (!response.ok) {
      throw new Error("На сервере нет файла программы " + name + " (ответ " + response.status +
                      "). Страницу нужно выложить целиком: все файлы из её папки.");
    }
    onResponse(name, response.headers.get("Content-Encoding") || "",
               Number(response.headers.get("Content-Length")) || 0);
    if (!response.body || !response.body.getReader) {
      const whole = await response.arrayBuffer();
      onBytes(whole.byteLength);
      return whole;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done)
        break;
      chunks.push(value);
      length += value.byteLength;
      onBytes(value.byteLength);
    }
    const whole = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      whole.set(chunk, at);
      at += chunk.byteLength;
    }
    return whole.buffer;
  }

  async function loadFiles() {
    const listed = await fetch("files.json", { cache: "no-cache" }).then(
      (r) => (r.ok ? r.json() : null), () => null);
    const sizes = {};
    for (const file of listed?.files || [])
      sizes[file.name] = file;
    const wanted = ["loopdemo.wasm", "loopdemo.data"];
    const total = wanted.reduce((sum, name) => sum + (sizes[name]?.bytes || 0), 0);
    // What comes over the line, file by file, once the server's answer says how it sends it:
    // the length it gives, else the size the build wrote down for its encoding (a server that
    // compresses on the fly may do a little better or worse), else the file itself.
    const coming = {};
    const onResponse = (name, encoding, length) => {
      const listedSize = { br: sizes[name]?.br, gzip: sizes[name]?.gzip }[encoding];
      coming[name] = { packed: Boolean(encoding), bytes: (encoding && (length || listedSize)) ||
                                                         sizes[name]?.bytes || 0 };
    };
    const overLine = () => {
      if (fromSavedCopy)
        return " (из сохранённой копии, без сети)";
      if (!wanted.every((name) => coming[name]) || !wanted.some((name) => coming[name].packed))
        return "";
      const bytes = wanted.reduce((sum, name) => sum + coming[name].bytes, 0);
      return " (по сети со сжатием — около " + megabytes(bytes) + ")";
    };
    let loaded = 0;
    let failed = false;
    const show = () => {
      if (failed)
        return; // the other file's bytes must not hide the message of the one that failed
      statusText.textContent = total > 0
        ? "Программа загружается: " + megabytes(Math.min(loaded, total)) + " из " +
          megabytes(total) + overLine() + "."
        : "Программа загружается: " + megabytes(loaded) + "…";
      if (total > 0) {
        progress.max = total;
        progress.value = Math.min(loaded, total);
        progress.hidden = false;
      }
    };
    show();
    const count = (bytes) => { loaded += bytes; show(); };
    const answered = (...args) => { onResponse(...args); show(); };
    const [wasm, data] = await Promise.all(
      wanted.map((name) => fetchCounted(name, count, answered)))
      .catch((e) => { failed = true; throw e; });
    statusText.textContent = "Программа запускается…";
    return { wasm, data };
  }

  // The touch keyboard for the box that asks for N: digits and the minus, for a negative N, as
  // the desktop takes it. Qt types through a hidden field that must stay type="text" (Qt sets
  // its selection, which a number field refuses), so only inputmode chooses the keyboard.
  // Chrome on Android asks for an unsigned number pad for "numeric", which may have no minus,
  // and for Android's phone pad for "tel", whose characters include it. Safari's pads for
  // "numeric", "decimal" and "tel" have no minus at all: on an iPhone or iPad the field keeps
  // the standard keyboard, whose numbers page has it, with nothing corrected. (docs/browser.md)
  const apple = /\b(iPhone|iPad|iPod)\b/.test(navigator.userAgent) ||
    (/\bMacintosh\b/.test(navigator.userAgent) && navigator.maxTouchPoints > 1);
  const keyboardFor = apple ? "text" : "tel";
  function touchKeyboard() {
    const mark = (input) => {
      input.setAttribute("inputmode", keyboardFor);
      input.setAttribute("enterkeyhint", "done");
      input.setAttribute("autocomplete", "off");
      input.setAttribute("autocapitalize", "off");
      input.setAttribute("autocorrect", "off");
      input.setAttribute("spellcheck", "false");
      input.setAttribute("aria-label", "Ввод числа");
    };
    // The page has no fields of its own: a field among the body's children is Qt's.
    document.querySelectorAll("body > input").forEach(mark);
    new MutationObserver((changes) => {
      for (const change of changes) {
        for (const node of change.addedNodes) {
          if (node instanceof HTMLInputElement)
            mark(node);
        }
      }
    }).observe(document.body, { childList: true });
  }

  // The browser's full screen: for the program's F11 and for a double tap on the caption line.
  function toggleFullScreen() {
    const root = document.documentElement;
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    const enter = root.requestFullscreen || root.webkitRequestFullscreen;
    if (enter) {
      Promise.resolve(enter.call(root)).catch(
        (e) => console.log("Браузер не перешёл во весь экран: " + e.message));
    }
  }
  window.loopdemoToggleFullScreen = toggleFullScreen;
  document.getElementById("about").addEventListener("dblclick", toggleFullScreen);

  // Qt mirrors the window for screen readers only once its hidden English "Enable Screen
  // Reader" button is pressed; a blind student should not have to find it, so the page
  // presses it as soon as the window is there.
  function enableScreenReaders() {
    for (const host of windowArea.querySelectorAll("*")) {
      const button = host.shadowRoot?.querySelector("button.hidden-visually-read-by-screen-reader");
      if (button) {
        button.click();
        return;
      }
    }
  }

  // Qt takes a new pixel ratio when the browser's window resizes, but a change of the ratio
  // alone (a window dragged to another screen, a Chromebook's display scale) resizes nothing:
  // the page tells Qt as a resize would, so that the window is drawn crisply at the new ratio.
  function followPixelRatio() {
    let ratio = window.devicePixelRatio;
    const nudge = () => {
      if (window.devicePixelRatio === ratio)
        return;
      ratio = window.devicePixelRatio;
      window.dispatchEvent(new Event("resize"));
    };
    // Not every browser tells of a new ratio by the media query: a look twice a second too.
    setInterval(nudge, 500);
    const watch = () => {
      matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
        nudge();
        watch();
      }, { once: true });
    };
    watch();
    window.addEventListener("resize", nudge);
  }

  // A CSS zoom on the page's root (a school's style sheet, a browser extension) stretches the
  // canvas Qt draws into, while the browser still reports pointer positions in the page's own
  // pixels and Qt keeps laying out for the area it measured: clicks would land beside what they
  // hit and the window would run off the page. The window area undoes the zoom above it, so Qt
  // works in the page's pixels as without one; the program fits its window to the area at its
  // own factor anyway. The loading message keeps the page's zoom, like the line above.
  function undoCssZoom() {
    const zoomOf = (element) => {
      if (typeof element.currentCSSZoom === "number")
        return element.currentCSSZoom;
      let zoom = 1;
      for (let e = element; e; e = e.parentElement)
        zoom *= parseFloat(getComputedStyle(e).zoom) || 1;
      return zoom;
    };
    let undone = 1;
    const follow = () => {
      const above = zoomOf(windowArea.parentElement);
      if (!(above > 0) || Math.abs(above - undone) < 1e-4)
        return;
      undone = above;
      const plain = Math.abs(above - 1) < 1e-4;
      windowArea.style.zoom = plain ? "" : String(1 / above);
      status.style.zoom = plain ? "" : String(above);
      // Qt measures its screen again on a resize of the browser's window only.
      window.dispatchEvent(new Event("resize"));
    };
    follow();
    const watch = { attributes: true, attributeFilter: ["style", "class"] };
    const observer = new MutationObserver(follow);
    observer.observe(document.documentElement, watch);
    observer.observe(document.body, watch);
    // A style sheet added or changed later tells no observer: a look twice a second too.
    setInterval(follow, 500);
  }

  // Qt gives a window's canvas the window's size times the pixel ratio, rounded to whole device
  // pixels, and lets its style sheet stretch the canvas over the window's size: at a ratio such
  // as 1.25 and a size such as 694 (867.5 device pixels) the browser then resamples the whole
  // window by a fraction of a pixel and smears its text. Each canvas gets the size of its own
  // pixels instead, as near as the browser's layout can place it (to 1/64 of a pixel), and is
  // drawn pixel by pixel, never blended, so that neither that rest nor a window area that starts
  // between two device pixels (the line above it is 74.2 pixels high on a tablet) blurs a glyph.
  function showCanvasesPixelForPixel(screen) {
    const fit = (canvas) => {
      const ratio = window.devicePixelRatio;
      const width = canvas.width / ratio + "px";
      const height = canvas.height / ratio + "px";
      if (canvas.style.width !== width)
        canvas.style.width = width;
      if (canvas.style.height !== height)
        canvas.style.height = height;
      canvas.style.imageRendering = "pixelated";
    };
    const fitAll = () => screen.querySelectorAll("canvas").forEach(fit);
    new MutationObserver((changes) => {
      for (const change of changes) {
        if (change.type === "attributes" && change.target instanceof HTMLCanvasElement)
          fit(change.target);
        for (const node of change.addedNodes) {
          if (node instanceof HTMLCanvasElement)
            fit(node);
          else if (node instanceof Element)
            node.querySelectorAll("canvas").forEach(fit);
        }
      }
    }).observe(screen, { subtree: true, childList: true, attributes: true,
                         attributeFilter: ["width", "height"] });
    window.addEventListener("resize", fitAll);
    fitAll();
  }

  function started(module) {
    // Kept for the page's own tests, which read the window through it.
    window.loopdemoModule = module;
    const hideWhenShown = () => {
      const state = typeof module.loopdemoWindowState === "function"
        ? JSON.parse(module.loopdemoWindowState()) : {};
      if (state.visible) {
        requestAnimationFrame(() => {
          status.hidden = true;
          const screen = [...windowArea.querySelectorAll("*")].find((e) => e.shadowRoot);
          if (screen)
            showCanvasesPixelForPixel(screen.shadowRoot);
          enableScreenReaders();
          followPixelRatio();
          keepForOffline();
        });
      } else {
        setTimeout(hideWhenShown, 50);
      }
    };
    hideWhenShown();
  }

  async function start(loading) {
    undoCssZoom();
    touchKeyboard();
    let files;
    try {
      files = await loading;
    } catch (e) {
      say(e.message, true);
      return;
    }
    // qtLoad() hands back no instance when the program's event loop takes over (it does,
    // with the window open); the instance is the same whichever way it comes.
    let module;
    try {
      await qtLoad({
        preRun: [(instance) => { module = instance; }],
        qt: {
          containerElements: [windowArea],
          entryFunction: window.loopdemo_entry,
          module: WebAssembly.compile(files.wasm),
          onExit: (exit) => {
            if (exit.crashed) {
              say("Программа остановилась из-за ошибки" + (exit.text ? ": " + exit.text : "") +
                  ". Обновите страницу, чтобы начать заново.", true);
            } else if (exit.code) {
              say("Программа завершилась с кодом " + exit.code + ".", true);
            }
          },
        },
        // The faces and Qt's Russian texts, packed beside the wasm: already fetched above.
        getPreloadedPackage: (name) => (name.endsWith("loopdemo.data") ? files.data : null),
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        setStatus: () => {},
      });
    } catch (e) {
      say("Программа не запустилась: " + (e && e.message ? e.message : e), true);
      return;
    }
    if (module)
      started(module);
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(
        "Не удалось загрузить файл программы " + src + ". Проверьте соединение и обновите " +
        "страницу; на сервере должны лежать все файлы из папки страницы."));
      document.body.appendChild(script);
    });
  }

  // The wasm and the data come beside the scripts, so that a slow line has no pause between them.
  const loading = loadFiles();
  loading.catch(() => {}); // said once the scripts are there, by start()
  Promise.all([loadScript("qtloader.js"), loadScript("loopdemo.js")]).then(() => start(loading),
    (e) => say(e.message, true));
})();
