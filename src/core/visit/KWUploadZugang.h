#pragma once

#include <QString>

#include <memory>

class TKWDBUtil;
class TKWKeyring;

// Where the key of the data store is kept.
enum TKWSchluesselOrt
{
    soKeiner,         // no key is stored
    soSchluesselbund, // in the desktop's keyring
    soDatenbank       // in the local database, where no keyring answers
};

// Where uploads go and the advisor's key that the data store lets them in with. The address is
// kept in the local database; the key in the desktop's keyring where one answers, otherwise in
// the local database. Neither the key nor any part of it is ever written to the log.
class TKWUploadZugang
{
public:
    // The data store this build uploads to while no other address is stored.
    static QString DefaultAdresse();
    // Whether uploads can go to AAdresse: an http or https address that names a server.
    static bool IsGueltigeAdresse(const QString& AAdresse);

    // Keeps its settings in ADBUtil's database; without AKeyring the key is kept there too.
    TKWUploadZugang(TKWDBUtil& ADBUtil, std::unique_ptr<TKWKeyring> AKeyring);
    ~TKWUploadZugang();
    TKWUploadZugang(const TKWUploadZugang&) = delete;
    TKWUploadZugang& operator=(const TKWUploadZugang&) = delete;

    QString Adresse() const;
    // The stored key; empty when there is none.
    QString Schluessel();
    TKWSchluesselOrt SchluesselOrt();

    // Stores the address and, unless ASchluessel is blank, the key (replacing the stored one).
    // The built-in address is not stored, so that a later build's address applies. Empty on
    // success, otherwise the error (logged).
    QString Speichern(const QString& AAdresse, const QString& ASchluessel);
    // Forgets the address (the built-in one applies again) and the key. Empty on success,
    // otherwise the error (logged).
    QString Entfernen();

    // The data store refused the key at the last upload (the upload tells it).
    bool SchluesselAbgelehnt() const { return FSchluesselAbgelehnt; }
    void SetSchluesselAbgelehnt(bool AValue) { FSchluesselAbgelehnt = AValue; }

private:
    void Laden();
    // Whether the key went into the keyring (otherwise into the database).
    bool SpeichereSchluessel(const QString& ASchluessel);

    TKWDBUtil& FDBUtil;
    std::unique_ptr<TKWKeyring> FKeyring;
    bool FGeladen = false;
    QString FSchluessel;
    TKWSchluesselOrt FOrt = soKeiner;
    bool FSchluesselAbgelehnt = false;
};
