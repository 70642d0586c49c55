#pragma once

class TKWDataStoreConnection;

// The schema version this program reads and writes: the number of its last migration.
constexpr int cDataStoreSchemaVersion = 2;

// Brings the database to cDataStoreSchemaVersion by running, in one transaction, each numbered
// migration it has not had yet, and records them in the table schema_version. A file of the
// data store before that table existed (its table upload alone) is taken over as it is. Several
// processes may start on one database at once: one migrates, the others wait and find it done.
// Raises EKWException when a migration fails (nothing of it stays) or the database is newer than
// this program.
void KWMigrateDataStore(TKWDataStoreConnection& AConnection);
