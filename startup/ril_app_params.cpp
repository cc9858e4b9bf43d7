/*
 * Copies the static holder's values at construction; a copy made before the configuration is read
 * stays empty.
 */
#include "startup/ril_app_params.h"

#include "startup/ril_app_params_inside.h"

namespace pianino {

RilAppParams::RilAppParams()
    : buildType(RilAppParamsInside::build_type()),
      innerID(RilAppParamsInside::inner_id()),
      availableLanguages(RilAppParamsInside::availableLanguages()),
      _loaded(RilAppParamsInside::_loaded()) {}

}  // namespace pianino
