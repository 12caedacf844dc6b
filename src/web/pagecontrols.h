#pragma once

// The page's own controls (web/controls.js) for what only keys reach in the window: the trace
// table, one step back, the runs to the chosen line and to the end of the loop's pass, and
// «Предскажи шаг». Each press triggers the window's own action for its key, so it does exactly
// what the key does, and only while the key would act; the page is told each control's
// enabled and pressed state whenever it changes. The lesson's link may open the table and
// turn the mode on (page.js reads it).
void followPageControls();
