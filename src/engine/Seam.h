#pragma once
// A seam: the one way a lower layer reaches code that a higher layer (or a test) provides. The
// composition root, a scene or a game installs the implementation; using a seam while nothing is
// installed raises SeamMissing naming it, never a silent stand-in. A caller that must do nothing
// without a running game asks Installed() first.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qe {

// The one error of a seam used before it is installed; Seam() is the seam's name.
class SeamMissing : public std::logic_error {
  public:
    explicit SeamMissing(const std::string& seam);
    const std::string& Seam() const { return seam_; }

  private:
    std::string seam_;
};

// What every seam shares, so that a test can take all of them out at once (NoSeams).
class SeamBase {
  public:
    explicit SeamBase(const char* name);
    SeamBase(const SeamBase&) = delete;
    SeamBase& operator=(const SeamBase&) = delete;
    const char* Name() const { return name_; }
    virtual bool Installed() const = 0;

  protected:
    ~SeamBase() = default;
    [[noreturn]] void Missing() const;

  private:
    friend class NoSeams;
    virtual void Stash() = 0;
    virtual void Unstash() = 0;
    const char* name_;
};

// A seam to an interface. The installer keeps ownership.
template <class I> class Seam final : public SeamBase {
  public:
    using Value = I*;
    using SeamBase::SeamBase;
    I& Get() const {
        if (!impl_) Missing();
        return *impl_;
    }
    bool Installed() const override { return impl_ != nullptr; }
    I* Current() const { return impl_; }
    // Null uninstalls; returns what was installed.
    I* Exchange(I* impl) { return std::exchange(impl_, impl); }

  private:
    void Stash() override { stash_.push_back(std::exchange(impl_, nullptr)); }
    void Unstash() override { impl_ = stash_.back(), stash_.pop_back(); }
    I* impl_ = nullptr;
    std::vector<I*> stash_;
};

// A seam to one function.
template <class R, class... A> class Seam<R(A...)> final : public SeamBase {
  public:
    using Value = std::function<R(A...)>;
    using SeamBase::SeamBase;
    R operator()(A... args) const {
        if (!fn_) Missing();
        return fn_(std::forward<A>(args)...);
    }
    bool Installed() const override { return static_cast<bool>(fn_); }
    const Value& Current() const { return fn_; }
    // An empty function uninstalls; returns what was installed.
    Value Exchange(Value fn) { return std::exchange(fn_, std::move(fn)); }

  private:
    void Stash() override { stash_.push_back(std::exchange(fn_, Value{})); }
    void Unstash() override { fn_ = std::move(stash_.back()), stash_.pop_back(); }
    Value fn_;
    std::vector<Value> stash_;
};

// Installs an implementation for its own lifetime and puts back what was installed before: how a
// scene installs its parts and a test its doubles, so the next test cannot inherit them.
template <class T> class ScopedSeam {
  public:
    ScopedSeam(Seam<T>& seam, typename Seam<T>::Value value)
        : seam_(seam), previous_(seam.Exchange(std::move(value))) {}
    ~ScopedSeam() { seam_.Exchange(std::move(previous_)); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

  private:
    Seam<T>& seam_;
    typename Seam<T>::Value previous_;
};

template <class T, class V> ScopedSeam(Seam<T>&, V&&) -> ScopedSeam<T>;

// For tests: every seam the process has made is empty for the lifetime of this object, then each
// gets back what it had.
class NoSeams {
  public:
    NoSeams();
    ~NoSeams();
    NoSeams(const NoSeams&) = delete;
    NoSeams& operator=(const NoSeams&) = delete;

  private:
    size_t count_;  // the seams that existed when it was made; later ones start empty anyway
};

}  // namespace qe
