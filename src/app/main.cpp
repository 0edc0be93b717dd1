// Q58: the fare display board and, once it is there, the control panel that operates it.
#include <QApplication>

#include "board/form1.h"
#include "settings/frm_option.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName("Q58");

    // The options dialog is created once, hidden, and lives as long as the board.
    tenlio::frmOption options;
    tenlio::Form1 board(options);
    board.StartUp({});
    return app.exec();
}
