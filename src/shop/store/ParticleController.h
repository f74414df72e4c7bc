#pragma once

#include "core/utility/PlacedService.h"
#include "shop/store/RewardTarget.h"

namespace Tandrel {
class ParticleSystem;
}

namespace Tandrel::Store {

/// Plays the bursts that fly from a reward to its counter, and tells the counters when particles arrive. It lives for
/// the whole run.
class ParticleController : public PlacedService<ParticleController> {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;
    void OnUpdate() final;
    bool ReportsChanges() const final { return true; }

    void ShowGetGemEffect(int particleCount) { m_gems.Show(static_cast<float>(particleCount) + 1); }
    void ShowGetTicketEffect(int particleCount) { m_tickets.Show(static_cast<float>(particleCount) + 1); }
    void ShowGetCoinEffect(int particleCount);

    /// True only in the frames in which a particle has ended its flight.
    bool IsGetGemEffectArriveEndPoint() const { return m_gems.hasArrived; }
    bool IsGetTicketEffectArriveEndPoint() const { return m_tickets.hasArrived; }
    bool IsGetCoinEffectArriveEndPoint() const { return m_coins.hasArrived; }
    bool HasArrived(RewardTarget::Currency currency) const { return BurstOf(currency).hasArrived; }
    /// Whether the burst is emitting, or still has particles on their way.
    bool IsPlaying(RewardTarget::Currency currency) const;

private:
    struct Burst {
        void Show(float rate) const;
        void Update();

        RewardTarget::Currency currency;
        Ref<ParticleSystem> effect;
        int lastParticleCount = 0;
        bool hasArrived = false;
    };

    const Burst& BurstOf(RewardTarget::Currency currency) const;

    Burst m_gems{RewardTarget::Currency::Gems};
    Burst m_tickets{RewardTarget::Currency::Tickets};
    Burst m_coins{RewardTarget::Currency::Coins};
};

}  // namespace Tandrel::Store
