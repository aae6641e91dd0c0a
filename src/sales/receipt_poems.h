// receipt_poems.h — ReceiptPoems: the saying printed at the foot of each customer slip, taken in
// turn from the poems table with a random stride.
#pragma once

#include <QString>
#include <functional>

class Store;

class ReceiptPoems {
public:
    // step gives how many sayings to move on at each call (1 to 5); a random one when not given.
    explicit ReceiptPoems(std::function<int()> step = {});

    // The saying for the next receipt, "/" turned into a line break; empty when there is none.
    // The position is kept between calls: each call moves forward 1 to 5 sayings in their sort
    // order, stopping at the last one, and the call after the last one starts again from the top.
    // Store errors are thrown as StoreError.
    QString getPoem(Store& store);

private:
    std::function<int()> step_;
    int position_ = -1; // the saying printed last; -1: before the first
};
