// rights.h — rights for tests: every right but the ones named.
#pragma once

#include "core/session.h"

#include <initializer_list>

inline RightSet rightsWithout(std::initializer_list<Right> missing) {
    RightSet rights = RightSet::all();
    for (Right r : missing)
        rights.set(r, false);
    return rights;
}
