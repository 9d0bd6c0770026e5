// The main window's handlers of its file list: the column sort, the selection commands, the
// selection count and the extract commands that follow the selection, and the row drawing.
#include "win/mainwindow/Mainfrm.h"

#include "win/language/LangUnit.h"

namespace quillon {

void TFrmMain::ListViewColumnClick(int column) { fileList_.SortByColumn(column, ColumnCaptions); }

int TFrmMain::CompareListItems(LPARAM row1, LPARAM row2, int parameter, const SortCalls* calls)
{
    return fileList_.Compare(row1, row2, parameter, calls);
}

void TFrmMain::ListViewChange() { SetUnpackEnabled(fileList_.SelectedCount() > 0); }

void TFrmMain::ListViewSelectItem()
{
    SetStatusPanel(1, LangText(TextId::SelectedItems) + std::to_string(fileList_.SelectedCount()));
}

void TFrmMain::tbSelectAllClick()
{
    fileList_.SelectAll();
    SetFocus(fileList_.Handle());
}

void TFrmMain::MenuUnSelectClick() { fileList_.InvertSelection(); }

void TFrmMain::ListViewCustomDrawItem(NMLVCUSTOMDRAW& draw) { fileList_.DrawItem(draw); }

void TFrmMain::ListViewCustomDrawSubItem(NMLVCUSTOMDRAW& draw) { fileList_.DrawSubItem(draw); }

LRESULT TFrmMain::ListViewCustomDraw(NMLVCUSTOMDRAW& draw)
{
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        ListViewCustomDrawItem(draw);
        return CDRF_NEWFONT | CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        ListViewCustomDrawSubItem(draw);
        return CDRF_NEWFONT;
    }
    return CDRF_DODEFAULT;
}

}
