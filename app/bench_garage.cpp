/*
 * Times four things in a real window with vsync off: making every item icon, loading the store
 * scene, turning to the next item, and the race scene's reload after an unlock. The frame lambda
 * drives everything: it drains the window's events, runs one engine frame and swaps. Timings go
 * into Figures lists, printed together at the end. The order matters for the icons, as the first
 * pass must fill the cache that the second one reads.
 */
#include "app/bench_garage.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/window_session.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/platform/temp_data_dir.h"
#include "game/core/runner_const.h"
#include "game/data/motor_data.h"
#include "game/data/weapon_data.h"
#include "game/race/headless_race.h"
#include "game/screens/layer_store.h"
#include "game/screens/page_store.h"
#include "game/screens/render_car_texture.h"

namespace kr::app {
namespace {

using Clock = std::chrono::steady_clock;

// Reads the clock itself, so it must be called straight after the work being timed.
double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// Median() sorts the samples in place, so their order of arrival is lost. With an even count it
// takes the upper of the two middle values: ten samples give ms[5], the sixth smallest. An empty
// list gives 0 for both figures.
struct Figures {
    std::vector<double> ms;
    void Add(double v) { ms.push_back(v); }
    double Median() {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0 : ms[ms.size() / 2];
    }
    double Max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

}  // namespace

int RunGarageBench(const AppOptions& options) {
    Log::SetConsoleLevel(LogLevel::Error);
    WindowSession session;
    if (int code = session.Open(options, /*vsync=*/false); code != 0) return code;
    constexpr int kRounds = 10;
    {
        // Declared inside the block and after the session, so it goes while the window session
        // still exists.
        TempDataDir scratch;  // never the player's wallet
        auto frame = [&] {
            SDL_Event e;
            while (SDL_PollEvent(&e)) Input::HandleSdlEvent(e);
            HeadlessRace::Frame();
            session.window().Swap();
        };
        // The race scene, as the icons are first asked for on the home page.
        SceneManager::LoadScene(RunnerConst::SCENE_MAIN);
        // Carries out the load just asked for, so that the icons are timed against the race scene
        // and not its loading.
        frame();
        auto t = Clock::now();
        KVL7::LoadItemIcons();
        const double icons = Ms(t);
        KVL7::RenderCarTexture* studio = KVL7::RenderCarTexture::Instance();
        // Must be read before the studio is destroyed below; without a studio the count is 0.
        const int count = studio ? studio->renderCount() : 0;
        // A later start: a fresh icon object finds the pictures of the first in the cache.
        if (studio) Object::DestroyImmediate(studio->gameObject());
        // Restarted after the destruction, which keeps that cost out of the cached figure.
        t = Clock::now();
        KVL7::LoadItemIcons();
        const double cachedIcons = Ms(t);
        // Fetched again because the earlier pointer refers to the destroyed object.
        studio = KVL7::RenderCarTexture::Instance();
        const int fromCache = studio ? studio->cacheCount() : 0;
        frame();

        // A load is carried out at the end of the frame it is asked in: that frame is the
        // load's figure; the page and the preview are made and drawn in the next.
        Figures store, storeFirst, next, reload, reloadFirst;
        for (int round = 0; round < kRounds; ++round) {
            // Static, so it can be set before the page exists. Rounds 0, 2, 4... show weapons and
            // the odd ones motors: five loads of each, mixed in one median.
            KVL7::PageStorePresenter::objType =
                round % 2 ? KVL7::PageStorePresenter::StoreType::MOTOR : KVL7::PageStorePresenter::StoreType::WEAPON;
            t = Clock::now();
            SceneManager::LoadScene(RunnerConst::SCENE_STORE);
            frame();
            store.Add(Ms(t));
            t = Clock::now();
            frame();
            storeFirst.Add(Ms(t));
            KVL7::PageStorePresenter* page = KVL7::PageStorePresenter::Instance();
            // Ends the rounds early; the samples taken so far are still printed, with their count.
            if (!page) break;
            // Stops on the last item, so Next() is not called there. Ends only because Next()
            // moves objIndex on.
            while (page->objIndex < page->objMax - 1) {
                t = Clock::now();
                page->Next();
                // Only the turn itself is timed; the frame that follows is left out of the figure.
                next.Add(Ms(t));
                frame();
            }
        }
        // The store layer's unlock: the item is equipped and the race scene loaded again.
        for (int round = 0; round < kRounds; ++round) {
            SceneManager::LoadScene(RunnerConst::SCENE_MAIN);
            // Two frames: the load happens at the end of the first, and the second runs the new
            // scene before its layer is looked up.
            frame();
            frame();
            KVL7::LayerStorePresenter* layer = KVL7::LayerStorePresenter::Instance();
            if (!layer) break;
            layer->ShowPanel(round % 2);
            frame();
            t = Clock::now();
            // The timing spans this call and the next frame, since the reload it asks for is
            // carried out only at that frame's end.
            layer->ChangeObject();
            frame();
            reload.Add(Ms(t));
            t = Clock::now();
            frame();
            reloadFirst.Add(Ms(t));
        }
        std::printf("garage bench (window, %s):\n", "xvfb");
        std::printf("  all %d icons rendered:           %8.1f ms\n", count, icons);
        std::printf("  all %d icons from the disk cache: %8.1f ms\n", fromCache, cachedIcons);
        std::printf("  \"Store\" loaded (its frame):      %8.1f ms median, %.1f ms max of %zu\n", store.Median(),
                    store.Max(), store.ms.size());
        std::printf("    then its first frame drawn:    %8.1f ms median, %.1f ms max\n", storeFirst.Median(),
                    storeFirst.Max());
        std::printf("  next item:                       %8.2f ms median, %.2f ms max of %zu\n", next.Median(),
                    next.Max(), next.ms.size());
        std::printf("  race scene reload after unlock:  %8.1f ms median, %.1f ms max of %zu\n", reload.Median(),
                    reload.Max(), reload.ms.size());
        std::printf("    then its first frame drawn:    %8.1f ms median, %.1f ms max\n", reloadFirst.Median(),
                    reloadFirst.Max());
    }
    return 0;
}

}  // namespace kr::app
