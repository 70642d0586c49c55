#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class TKWDialogService;
class TKWUploadZugang;

// The upload access as the information shows it: the server address, where the key is kept,
// and buttons to change or remove both.
class TKWUploadZugangPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWUploadZugangPanel)

public:
    TKWUploadZugangPanel(TKWUploadZugang& AZugang, TKWDialogService& ADialogs, QWidget* AParent);

    // Shows what is stored now; an upload may have changed it since.
    void Refresh();

private:
    void Aendern();
    void Entfernen();
    // Shows AError, if any, and what is stored now.
    void Done(const QString& AError);

    TKWUploadZugang& FZugang;
    TKWDialogService& FDialogs;
    QLabel* FAdresse;
    QLabel* FSchluessel;
    QPushButton* FAendern;
    QPushButton* FEntfernen;
};
