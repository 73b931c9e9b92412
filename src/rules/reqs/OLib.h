#pragma once
// The registry of requirement kinds by key. Built on first use and kept for the whole process;
// mods can use the keys but not add kinds.
#include <memory>
#include <string>

#include "library/OrderedMap.h"
#include "rules/reqs/BaseReq.h"

class OLib {
  public:
    // The registry, created on first use.
    static OLib& Get();
    // Creates a new registry with every kind, in table order, and makes it the one in use.
    static void Init();
    // Registers checker under key (replacing an earlier one) and names it.
    void AddReq(const std::string& key, std::unique_ptr<reqs::BaseReq> checker);
    // The checker of key; a missing key logs "Req <key> is missing" and gives "dummy". Never null.
    reqs::BaseReq& GetReq(const std::string& key);
    bool Has(const std::string& key) const { return _req.Contains(key); }
    std::vector<std::string> Keys() const { return _req.Keys(); }

  private:
    void RegisterKinds();  // the table of kinds, OLibTable.cpp
    Tools::OrderedMap<std::string, std::unique_ptr<reqs::BaseReq>> _req;
};
