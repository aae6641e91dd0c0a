// refusals.h — test helper that runs a call and gives back the message of the Refusal it threw.
#pragma once

#include "core/errors.h"

#include <QString>

// The message of the Refusal that call throws; empty when it throws none. Any other exception
// goes on to the test.
template <typename Call>
QString refusalOf(Call&& call) {
    try {
        call();
    } catch (const Refusal& r) {
        return r.message();
    }
    return QString();
}
