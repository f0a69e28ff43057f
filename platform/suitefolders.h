#pragma once

#include <string>

namespace umb {

// The folder tree all programs of the suite share:
//   <documents>/Vantrel/Config/  settings files
//   <documents>/Vantrel/Temp/    the report file handed to the report program
//   <documents>/Vantrel/MDB/     the organizer's link catalogues
// Paths end with '/'. Where no documents folder can be had the tree lives in
// the home folder, and without a home in the current folder: never in '/'.
class SuiteFolders {
public:
    // Looks the documents folder up once.
    SuiteFolders();
    // A tree under a given base folder (tests, or a program with its own base).
    explicit SuiteFolders(std::string baseFolder);

    const std::string &root() const { return m_root; }
    std::string config() const { return m_root + "Config/"; }
    std::string temp() const { return m_root + "Temp/"; }
    std::string mdb() const { return m_root + "MDB/"; }

    // Creates Config/ and Temp/ where they are missing, in that order.
    // Failures are not reported: the next showing of a window tries again.
    void prepare() const;
    // Creates MDB/ as well (the web organizer's tree).
    void prepareWithCatalogues() const;

private:
    std::string m_root;
};

} // namespace umb
