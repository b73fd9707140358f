/*
 * Registers the four reward toast views as components and their presenters by name, through static
 * initialisers that run when the program loads.
 */
#include "game/ui/reward_toast.h"

KR_REGISTER_COMPONENT_IN(KVL7, ToastCoinsReceived);
KR_REGISTER_PRESENTER(KVL7, ToastCoinsReceivedPresenter);
KR_REGISTER_COMPONENT_IN(KVL7, ToastCoinsReceivedR);
KR_REGISTER_PRESENTER(KVL7, ToastCoinsReceivedPresenterR);
KR_REGISTER_COMPONENT_IN(KVL7, ToastDiamondReceived);
KR_REGISTER_PRESENTER(KVL7, ToastDiamondReceivedPresenter);
KR_REGISTER_COMPONENT_IN(KVL7, ToastDiamondReceivedR);
KR_REGISTER_PRESENTER(KVL7, ToastDiamondReceivedPresenterR);
