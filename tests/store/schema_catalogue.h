// schema_catalogue.h — a store's installed structure as plain text, read from the store's own
// catalogue, for comparing it with the stored expected form under tests/store/expected/.
#pragma once

#include <QString>

class Store;

// Every table, view, column (type, default, nullability, key), constraint, index, view definition
// and function of the store's current schema, in a fixed order, one fact per line. The same
// structure always gives the same text; SQL held by the catalogue is given verbatim.
QString describeCatalogue(Store& store);
