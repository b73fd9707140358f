/*
 * Looks a name up in the view's eight widget dictionaries, with count so that a miss adds no
 * entry.
 */
#include "game/screens/screen_view.h"

namespace KVL7 {

bool HasWidget(const kr::ViewMonoBase& v, const std::string& name) {
    return v.mButtonDict.count(name) || v.mTextDict.count(name) || v.mImgDict.count(name) ||
           v.mInputDict.count(name) || v.mModuleDict.count(name) || v.mPanelDict.count(name) ||
           v.mPartDict.count(name) || v.mTouchDict.count(name);
}

}  // namespace KVL7
