#pragma once

#include "gui/app/KWDialogService.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// "Upload-Zugang": the address of the data store and the advisor's key for it, with OK and
// "Abbrechen". OK stays disabled until the address can be uploaded to and a key is entered (or
// one is stored, which an empty field keeps).
class TKWUploadZugangDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWUploadZugangDialog)

public:
    TKWUploadZugangDialog(const TKWUploadZugangRequest& ARequest, QWidget* AParent);

    // What was entered, and whether the dialog was closed with OK.
    TKWUploadZugangAnswer Answer() const;

private:
    QLineEdit* AddField(const char* ALabel, const QString& AObjectName);
    QLabel* AddHint(const QString& AText, const QString& AObjectName);
    QPushButton* AddButton(const char* AText, const QString& AObjectName);
    void UpdateOk();

    bool FSchluesselGespeichert;
    QVBoxLayout* FLayout;
    QLineEdit* FAdresse = nullptr;
    QLabel* FAdresseHinweis = nullptr;
    QLineEdit* FSchluessel = nullptr;
    QPushButton* FOk = nullptr;
};
