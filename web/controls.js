"use strict";
// The line's controls for what only keys reach in the window (the trace table, one step back,
// the runs to the chosen line and to the end of the loop's pass, «Предскажи шаг»): a press
// triggers the window's own action for the key, and the program tells the page when each
// control may be pressed and whether a toggle is on (src/web/pagecontrols.cpp). A control
// that may not be pressed is aria-disabled rather than disabled, so that a screen reader still
// finds it and a press on it takes nothing from the window.
//
// The keyboard stays with the window: a press by mouse or by touch moves no focus, so the run's
// keys still step after a tap. A control reached by Tab keeps the keys until Escape, which
// gives them back to the window.
(function () {
  const bar = document.getElementById("controls");
  const buttons = new Map([...bar.querySelectorAll("button[data-control]")]
    .map((button) => [button.dataset.control, button]));
  const order = []; // the program's index of each control, by name

  window.loopdemoControlsChanged = (states) => {
    states.forEach((state, index) => {
      order[index] = state.name;
      const button = buttons.get(state.name);
      if (!button)
        return;
      button.setAttribute("aria-disabled", String(!state.enabled));
      if ("pressed" in state)
        button.setAttribute("aria-pressed", String(state.pressed));
    });
  };

  // No focus for a press by mouse or by touch (a tap comes as a mouse press too).
  bar.addEventListener("mousedown", (event) => event.preventDefault());
  bar.addEventListener("click", (event) => {
    const button = event.target.closest("button[data-control]");
    if (!button || button.getAttribute("aria-disabled") === "true")
      return;
    const index = order.indexOf(button.dataset.control);
    if (index >= 0)
      window.loopdemoModule?._loopdemo_press_control?.(index);
  });
  bar.addEventListener("keydown", (event) => {
    if (event.key === "Escape") {
      event.preventDefault();
      document.activeElement.blur();
      window.loopdemoModule?._loopdemo_take_keys?.();
    }
  });
})();
