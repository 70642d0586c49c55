#pragma once

#include <QWidget>

class QTextBrowser;
class TKWDialogService;
class TKWUploadZugang;
class TKWUploadZugangPanel;

// The files the program works with, as the information screen shows them.
struct TKWImpressumInfo
{
    QString DataPath;
    QString DatabasePath;
    QString LogPath;
};

// The information screen: program name and version, the files in use, the licences of the
// libraries the program ships with, and the upload access with the means to change or remove it.
class TKWImpressumLayout final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKWImpressumLayout)

public:
    static constexpr QSize LayoutSize{640, 480};

    TKWImpressumLayout(const TKWImpressumInfo& AInfo, TKWUploadZugang& AZugang,
                       TKWDialogService& ADialogs, QWidget* AParent);

    QString Text() const;
    // Shows the upload access as it is stored now.
    void Refresh();

private:
    QTextBrowser* FBrowser;
    TKWUploadZugangPanel* FUploadZugang;
};
