#pragma once

#include "core/file_types.h"

#include <QStringList>

// The music types named (as the settings' `[media] types=` names them) are in use for the scope; the
// default ones again after it.
class MusicTypesScope {
public:
    explicit MusicTypesScope(const QStringList& names) { unknown_ = di3::core::useMusicTypes(names); }
    ~MusicTypesScope() { di3::core::useMusicTypes({}); }
    MusicTypesScope(const MusicTypesScope&) = delete;
    MusicTypesScope& operator=(const MusicTypesScope&) = delete;
    const QStringList& unknown() const { return unknown_; }

private:
    QStringList unknown_;
};
