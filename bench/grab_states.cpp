// Pictures of the window in the states a lesson goes through, for comparing two builds pixel
// by pixel (compare -metric AE): a change that should not show must give the same pictures.
// Offscreen, on the tests' screen. Usage: grab_states OUTPUT-FOLDER
// Writes one PNG a state, named for it, and prints the names.

#include "benchsupport.h"

#include <QDir>
#include <QImage>
#include <QTabBar>

#include <cstdio>
#include <functional>

namespace {

struct State {
    const char *name;
    std::function<bool(TForm1 &)> reach;
};

bool playing(TForm1 &f, const QStringList &actions)
{
    const bool played = probe::play(f, actions);
    bench::paintPending();
    return played;
}

const State states[] = {
    {"start",
     [](TForm1 &) {
         return true;
     }},
    {"prompt",
     [](TForm1 &f) {
         return playing(f, {"Start"});
     }},
    {"read",
     [](TForm1 &f) {
         return playing(f, {"Start", "Next=13"});
     }},
    {"loop",
     [](TForm1 &f) {
         return playing(f, {"Start", "Next=13", "Next", "Next", "Next"});
     }},
    {"loop-later",
     [](TForm1 &f) {
         return playing(f, {"Start", "Next=13", "Next", "Next", "Next", "Next", "Next", "Next",
                            "Next", "Next"});
     }},
    {"finished",
     [](TForm1 &f) {
         return playing(f, {"Start", "Next=13", "End"});
     }},
    {"wrong-entry",
     [](TForm1 &f) {
         return playing(f, {"Start", "Next=abc"});
     }},
    {"stopped",
     [](TForm1 &f) {
         return playing(f, {"Start", "Next=6", "Next", "Stop"});
     }},
    {"auto",
     [](TForm1 &f) {
         return playing(f, {"Auto", "Tick", "Tick=13", "Tick", "Tick"});
     }},
    {"paused",
     [](TForm1 &f) {
         return playing(f, {"Auto", "Tick", "Tick=13", "Tick", "Pause"});
     }},
    {"program-text",
     [](TForm1 &f) {
         f.PageControl1->setCurrentIndex(1);
         bench::paintPending();
         return true;
     }},
    {"program-text-selected",
     [](TForm1 &f) {
         f.PageControl1->setCurrentIndex(1);
         f.Memo1->selectAll();
         bench::paintPending();
         return true;
     }},
    {"back-to-demo",
     [](TForm1 &f) {
         if (!playing(f, {"Start", "Next=13", "Next"}))
             return false;
         f.PageControl1->setCurrentIndex(1);
         bench::paintPending();
         f.PageControl1->setCurrentIndex(0);
         bench::paintPending();
         return true;
     }},
    {"zoom-150",
     [](TForm1 &f) {
         if (!playing(f, {"Start", "Next=13", "Next", "Next", "Next"}))
             return false;
         f.applyDesign(1.5);
         bench::paintPending();
         return true;
     }},
    {"zoom-125-program-text",
     [](TForm1 &f) {
         f.applyDesign(1.25);
         f.PageControl1->setCurrentIndex(1);
         bench::paintPending();
         return true;
     }},
    {"keyboard-focus",
     [](TForm1 &f) {
         if (!playing(f, {"Start"}))
             return false;
         QTest::keyClick(&f, Qt::Key_Tab);
         bench::paintPending();
         return true;
     }},
};

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenUnlessSet();
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: grab_states OUTPUT-FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "grab_states: cannot make %s\n", argv[1]);
        return 1;
    }
    for (const State &state : states) {
        TForm1 f; // each state from a fresh window, as a lesson starts
        bench::showAtDesignSize(f);
        if (!state.reach(f)) {
            std::fprintf(stderr, "grab_states: %s could not be reached\n", state.name);
            return 1;
        }
        const QString file = out.filePath(QString::fromLatin1(state.name) + ".png");
        if (!f.grab().toImage().save(file)) {
            std::fprintf(stderr, "grab_states: cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", state.name);
    }
    return 0;
}
