#pragma once
// FirstFailure: the one way to go on closing and report the first error. Each step of a
// shut-down (index files, tables, the settings file) runs whatever the steps before it
// raised; the first exception is kept, the later ones are dropped, and once every step has
// run the caller raises the first:
//
//   FirstFailure failure;
//   failure.Run([&] { indexes->CloseAll(); });
//   failure.Run([&] { table.Close("USE"); });
//   ForgetTheArea();
//   failure.RaiseFirst();

#include <exception>
#include <utility>

namespace kavelo {

class FirstFailure {
 public:
  FirstFailure() = default;
  FirstFailure(const FirstFailure&) = delete;
  FirstFailure& operator=(const FirstFailure&) = delete;

  // Runs step; an exception it raises is kept when it is the first, else dropped.
  template <typename Step>
  void Run(Step&& step) {
    try {
      std::forward<Step>(step)();
    } catch (...) {
      if (!first_) first_ = std::current_exception();
    }
  }

  // True once a step has raised.
  bool Failed() const { return first_ != nullptr; }

  // Raises the first exception kept; nothing when every step succeeded.
  void RaiseFirst() const {
    if (first_) std::rethrow_exception(first_);
  }

 private:
  std::exception_ptr first_;
};

}  // namespace kavelo
