#pragma once

#include "core/advice/KWMassnahmenRueckblickDaten.h"

#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TKWDataStore;

// Above the measure list of a follow-up: the measures agreed on the previous visit under
// "Vereinbart am …", each with the judgements "umgesetzt", "teilweise" and "nicht umgesetzt" as
// buttons (a tap on the chosen one takes it back) and a note. A judgement is stored in the visit at
// once, a note when it is confirmed (Return or leaving the field). Hidden when there is nothing to
// review.
class TKWMassnahmenRueckblick final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWMassnahmenRueckblick)

public:
    TKWMassnahmenRueckblick(TKWDataStore& ADatastore, QWidget* AParent);

    // Rebuilds the rows from the visit.
    void Refresh();
    // Stores the notes as typed, confirmed or not.
    void CommitPendingEntries();

private:
    void AddRow(int ARow);
    void UmsetzungClicked(int ARow, int AIndex);
    void ShowUmsetzung(int ARow);
    void Store();

    TKWDataStore& FDatastore;
    std::vector<TKWRueckblickZeile> FRows;
    QLabel* FTitle = nullptr;
    QScrollArea* FScrollArea = nullptr;
    QWidget* FRowsWidget = nullptr;
    QVBoxLayout* FRowsLayout = nullptr;
    // Per row: one button per judgement of KWUmsetzungen, and the note.
    std::vector<std::array<QPushButton*, 3>> FButtons;
    std::vector<QLineEdit*> FNotes;
};
