// What every calculation gives back: all its named quantities, or the error
// report that stands in their place.  One shape for every topic, so the
// dialogue, the command line, CSV batches and Python read a result one way.
#pragma once

// The error numbers that stand in place of the results.  One, except where
// two undefined results are both reported (Fresnel's rp and rs).
struct Failure {
  short Error_Code;
  short Next_Code = 0;  // 0, or the report that follows the first
};

template <typename Values>
class Outcome {
 public:
  Outcome(const Values& values) : values_(values) {}
  Outcome(Failure failure) : failure_(failure) {}

  bool ok() const { return failure_.Error_Code == 0; }
  // Meaningful only when ok().
  const Values& values() const { return values_; }
  const Values* operator->() const { return &values_; }
  // 0 when ok().
  short error() const { return failure_.Error_Code; }
  const Failure& failure() const { return failure_; }

 private:
  Values values_{};
  Failure failure_{0};
};

// The quantity a calculation solves for, named by its field: a selection can
// then not be bound to the wrong quantity.  Null where a topic has no choice.
template <typename Values>
using Sought = double Values::*;
