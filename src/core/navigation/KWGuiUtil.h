#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The page catalogue: the id of every page of the main window, the texts shown for it and the
// pages it is related to. Every page id is written in KWGuiUtil.cpp alone; everything else
// names it by its constant. An evaluation page's id and title come from the evaluation's own
// table (its key), so they are written there once.

extern const QString KWPageBetriebsauswahl;

extern const QString KWPageErfassungBesuchsdaten;
extern const QString KWPageErfassungBetriebsdaten;
extern const QString KWPageErfassungHaltungManagementFunk;
extern const QString KWPageErfassungHaltungManagementKoHy;
extern const QString KWPageErfassungAufenthaltsortKuehe;
extern const QString KWPageErfassungLiegeboxenKomfortIndex;
extern const QString KWPageErfassungLiegepositionKuehe;
extern const QString KWPageErfassungZustandLiegeboxen;
extern const QString KWPageErfassungLaufverhaltenAbliegedauer;
extern const QString KWPageErfassungStallerhebungLiegebereich;
extern const QString KWPageErfassungStallerhebungFressLaufbereich;
extern const QString KWPageErfassungMobilityCheckVerhalten;
extern const QString KWPageErfassungEinzelKuh;

extern const QString KWPageAuswertungAufenthaltsortKuehe;
extern const QString KWPageAuswertungLiegeboxenKomfortIndex;
extern const QString KWPageAuswertungLiegepositionKuehe;
extern const QString KWPageAuswertungZustandLiegeboxen;
extern const QString KWPageAuswertungLaufverhalten;
extern const QString KWPageAuswertungAbliegedauer;
extern const QString KWPageAuswertungSauberkeit;
extern const QString KWPageAuswertungTechnopathien;
extern const QString KWPageAuswertungMCVerhalten;
extern const QString KWPageAuswertungMCKlauen;
extern const QString KWPageAuswertungVelkora;
extern const QString KWPageAuswertungSignale1;
extern const QString KWPageAuswertungSignale2;

extern const QString KWPageBeratungUrsachen;
extern const QString KWPageBeratungMassnahmen;

// Tag of the drawer's group headers; a navigation request towards it does nothing.
extern const QString KWHeaderTag;

// Detail ids that are not of the form page id + "." + detail name.
extern const QString KWPageDetailResearch;
extern const QString KWDetailLaufverhalten;
extern const QString KWDetailAbliegedauer;

// The id of a page detail: the page id, ".", the detail name.
QString KWPageDetailId(const QString& APageId, const QString& ADetail);

// One page of the main window: its id, the texts shown for it (German source texts, translated
// when shown) and the ids of the pages it is related to, joined by "|".
struct TKWPageInfo
{
    QString PageId;
    QString Title;
    QString Hint;
    QString ShortTitle;
    QString RelatedPages;
};

// An evaluation page and the key under which the evaluation keeps its indicator list.
struct TKWAuswertungPage
{
    QString PageId;
    QString Key;
};

inline constexpr int KWPageCount = 29;

// Every page, in the order of tabs, drawer entries and tab-bar buttons.
const std::array<TKWPageInfo, KWPageCount>& KWPageCatalogue();
// The evaluation pages in the order of the evaluation's keys, which is the order they are
// created in.
const std::vector<TKWAuswertungPage>& KWAuswertungPages();
// The order the window creates its pages in: the farm selection and the recording pages, the
// evaluation pages in the order of their keys, the advice pages.
QStringList KWPageCreationOrder();
// Catalogue row of a page id; nullptr when the id names no page.
const TKWPageInfo* KWFindPage(const QString& APageId);

// The user's choice of pages and page details for this run, joined by ","; blank enables
// everything. It is not stored with a visit.
extern QString KWEnabledPages;

class TKWGuiUtil
{
public:
    // Whether a page (or one of the main window's two tool-button details) is enabled.
    static bool IsPageEnabledEffective(const QString& APageName);
    // Whether a page detail is explicitly selected; nothing is while the selection is blank.
    static bool IsPageDetailEnabled(const QString& APageDetail);
};
