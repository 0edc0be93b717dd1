// Q58: the fare display board and the control panel that operates it.
#include <QApplication>

#include "app/program.h"
#include "sound/speech_engine.h"
#include "support/process_locale.h"
#include "support/typeface/typeface.h"

int main(int argc, char* argv[]) {
    // Before any thread: the locale once, and the libraries that touch it.
    tenlio::SetProcessLocale();
    tenlio::PrepareSpeechSynthesis();
    tenlio::PrepareTypefaces();
    QApplication app(argc, argv);
    app.setApplicationName("Q58");

    tenlio::Program program;
    program.Start();
    return app.exec();
}
