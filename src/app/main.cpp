// Q58: the fare display board and the control panel that operates it.
#include <QApplication>

#include "app/program.h"
#include "support/typeface/typeface.h"

int main(int argc, char* argv[]) {
    tenlio::PrepareTypefaces();
    QApplication app(argc, argv);
    app.setApplicationName("Q58");

    tenlio::Program program;
    program.Start();
    return app.exec();
}
