#include "engine/Seam.h"

namespace qe {

namespace {
// Seams are function-local statics: one that was never asked for has nothing installed either.
std::vector<SeamBase*>& All() {
    static std::vector<SeamBase*>* all = new std::vector<SeamBase*>;
    return *all;
}
}  // namespace

SeamMissing::SeamMissing(const std::string& seam)
    : std::logic_error("The seam " + seam + " is used before it is installed"), seam_(seam) {}

SeamBase::SeamBase(const char* name) : name_(name) { All().push_back(this); }

void SeamBase::Missing() const { throw SeamMissing(name_); }

NoSeams::NoSeams() : count_(All().size()) {
    for (size_t i = 0; i < count_; ++i) All()[i]->Stash();
}

NoSeams::~NoSeams() {
    for (size_t i = 0; i < count_; ++i) All()[i]->Unstash();
}

}  // namespace qe
