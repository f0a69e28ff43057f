/*
 * Points HOME at the temporary folder and clears the XDG overrides. Fails only when the folder
 * could not be made.
 */
#include "testhome.h"

namespace umb::test {

bool TestHome::activate()
{
    if (!m_dir.isValid())
        return false;
    qputenv("HOME", m_dir.path().toUtf8());
    qunsetenv("XDG_DOCUMENTS_DIR");
    qunsetenv("XDG_CONFIG_HOME");
    return true;
}

} // namespace umb::test
