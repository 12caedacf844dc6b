#pragma once

class QPlainTextEdit;

// Gives memo the classic line height: each line of text one line of its font high as the design
// counts it (the face's Windows ascent plus descent), with the baseline at the Windows ascent,
// where Qt would space lines by its own, shorter or taller, metrics. Wrapping, scrolling,
// selecting and copying work as before. Call once, before the memo gets its text; the height
// follows the memo's font whenever it changes.
void useClassicLineHeight(QPlainTextEdit *memo);
