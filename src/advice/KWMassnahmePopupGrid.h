#pragma once

#include "KWMassnahmenAuswahlDaten.h"

#include <QWidget>

class QLabel;
class QLineEdit;

// The editing grid of a ticked measure, shown in the popup: its priority ("1 bis 9", digits
// only) and its note (at most 100 characters, never "|", which would split the stored entry).
class TKWMassnahmePopupGrid final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWMassnahmePopupGrid)

public:
    explicit TKWMassnahmePopupGrid(QWidget* AOwner);

    // AIndex is the row of the edited measure AID in the measure list.
    void SetData(int AIndex, const QString& AID, const QString& APrio, const QString& ARemark);
    int Index() const { return FIndex; }
    // The measure with the priority and note as typed.
    TKWMassnahmeEntry Entry() const;

private:
    QLineEdit* CreateEdit(const char* ALabel, const char* AObjectName, int AWidth, int ARow);

    int FIndex = -1;
    QString FID;
    QLineEdit* FPriorityEdit;
    QLineEdit* FRemarkEdit;
};
