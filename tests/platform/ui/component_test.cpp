// Ownership and names of components: what an owner frees, what it only detaches, how a
// component freed first leaves its owner, and the rules for names among one owner's members.
#include "platform/ui/component.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/ui/ui_test_support.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using testing::Probe;

// Separates the two relations a component can have with its owner: membership, which makes it
// findable, and holding, which makes the owner free it. Adopt gives both, while passing the owner
// to the constructor gives membership alone.
TEST(ComponentOwnership, OwnerFreesWhatItHoldsLastFirstAndDetachesTheRest) {
  std::vector<std::string> freed;
  std::unique_ptr<Probe> kept;
  {
    Component owner(nullptr, "owner");
    owner.Adopt(std::make_unique<Probe>(&owner, "first", freed));
    kept = std::make_unique<Probe>(&owner, "kept", freed);  // a member the caller holds
    // Built without an owner, so Adopt has to enter it as a member too; that is how the count
    // reaches three.
    owner.Adopt(std::make_unique<Probe>(nullptr, "second", freed));
    EXPECT_EQ(owner.FindComponent("KEPT"), kept.get());
    ASSERT_EQ(owner.Components().size(), 3u);
  }
  EXPECT_THAT(freed, ElementsAre("second", "first"));
  // The owner is already gone here. Its destructor must have cleared this pointer, or the reset
  // below would try to leave an owner that no longer exists.
  EXPECT_EQ(kept->Owner(), nullptr);
  kept.reset();
  EXPECT_THAT(freed, ElementsAre("second", "first", "kept"));
}

TEST(ComponentOwnership, MemberFreedFirstLeavesItsOwnerAndIsNotFreedAgain) {
  struct Case {
    const char* why;
    bool held_by_owner;
  };
  const Case cases[] = {
      {"held by the owner, freed with delete as the runtime's Free does", true},
      {"held by the caller's unique_ptr, which is reset", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<std::string> freed;
    {
      Component owner(nullptr, "owner");
      // Lives on the stack and is declared after the owner, so it is destroyed before it. In both
      // rows the order is therefore "early", then "neighbour".
      Probe neighbour(&owner, "neighbour", freed);
      auto early = std::make_unique<Probe>(&owner, "early", freed);
      if (c.held_by_owner) {
        // Adopt returns a reference to the object it now holds, and the delete goes through that
        // reference.
        delete &owner.Adopt(std::move(early));
      } else {
        early.reset();
      }
      EXPECT_EQ(owner.FindComponent("early"), nullptr);
      EXPECT_THAT(owner.Components(), ElementsAre(&neighbour));
    }
    EXPECT_THAT(freed, ElementsAre("early", "neighbour"));
  }
}

// A member whose destructor frees a sibling the owner holds, while the owner is tearing down.
class SiblingFreer : public Probe {
 public:
  // The sibling is kept as a plain pointer and must still be alive when this object is destroyed.
  SiblingFreer(Component* owner, std::vector<std::string>& freed, Component* sibling)
      : Probe(owner, "freer", freed), sibling_(sibling) {}
  // The body runs before the base class destructor, so the sibling's name is recorded ahead of
  // "freer".
  ~SiblingFreer() override { delete sibling_; }

 private:
  Component* sibling_;
};

TEST(ComponentOwnership, TearDownCopesWithMembersThatFreeEachOther) {
  std::vector<std::string> freed;
  {
    Component owner(nullptr, "owner");
    Probe& sibling = owner.Adopt(std::make_unique<Probe>(&owner, "sibling", freed));
    owner.Adopt(std::make_unique<Probe>(&owner, "last", freed));
    // Adopted last, so it is torn down first. Its destructor removes "sibling", the oldest member,
    // while the owner is still working through its list; the owner must then go on to "last"
    // without touching the freed entry.
    owner.Adopt(std::make_unique<SiblingFreer>(&owner, freed, &sibling));
  }
  EXPECT_THAT(freed, ElementsAre("sibling", "freer", "last"));
}

TEST(ComponentOwnership, DisownGivesTheStorageBackButKeepsTheMembership) {
  std::vector<std::string> freed;
  std::unique_ptr<Probe> back;
  {
    Component owner(nullptr, "owner");
    Probe& held = owner.Adopt(std::make_unique<Probe>(&owner, "held", freed));
    // Storage and membership part here: the caller's pointer now frees the object, yet the owner
    // still finds it by name. When the owner ends it just detaches the member, so freed stays
    // empty.
    back = owner.Disown(held);
    EXPECT_EQ(owner.FindComponent("held"), back.get());
    EXPECT_FALSE(back->HeldByOwner());
    EXPECT_THROW(owner.Disown(*back), std::logic_error);  // no longer held
  }
  EXPECT_TRUE(freed.empty());
  EXPECT_EQ(back->Owner(), nullptr);
}

TEST(ComponentOwnership, AdoptionMovesAMemberToItsNewOwner) {
  std::vector<std::string> freed;
  // Declared outside the block so that it outlives the new owner and can be asked, after the move,
  // whether it let go of the member.
  Component old_owner(nullptr, "old");
  {
    Component new_owner(nullptr, "new");
    auto moving = std::make_unique<Probe>(&old_owner, "moving", freed);
    new_owner.Adopt(std::move(moving));
    EXPECT_EQ(old_owner.FindComponent("moving"), nullptr);
    EXPECT_NE(new_owner.FindComponent("moving"), nullptr);
  }
  EXPECT_THAT(freed, ElementsAre("moving"));
}

TEST(ComponentOwnership, ReleaseOwnedFreesOnlyWhatTheOwnerHolds) {
  std::vector<std::string> freed;
  Component owner(nullptr, "owner");
  Probe kept(&owner, "kept", freed);
  owner.Adopt(std::make_unique<Probe>(&owner, "held", freed));
  owner.ReleaseOwned();
  EXPECT_THAT(freed, ElementsAre("held"));
  EXPECT_THAT(owner.Components(), ElementsAre(&kept));
  EXPECT_EQ(kept.Owner(), &owner);
}

TEST(ComponentOwnership, RefusedAdoptionLeavesTheComponentWithTheCaller) {
  std::vector<std::string> freed;
  Component owner(nullptr, "owner");
  Component taken(&owner, "Edit1");
  auto clash = std::make_unique<Probe>(nullptr, "EDIT1", freed);
  // std::move alone takes nothing. Adopt has to check the name before it takes the pointer, so
  // that a refusal leaves clash filled and without an owner.
  EXPECT_THROW(owner.Adopt(std::move(clash)), std::logic_error);
  ASSERT_NE(clash, nullptr);
  EXPECT_EQ(clash->Owner(), nullptr);
  EXPECT_TRUE(freed.empty());

  // An owner cannot hold one of its own owners: the tree would free itself.
  auto parent = std::make_unique<Component>(nullptr, "parent");
  Component& child = parent->Adopt(std::make_unique<Component>(nullptr, "child"));
  EXPECT_THROW(child.Adopt(std::move(parent)), std::logic_error);
  EXPECT_NE(parent, nullptr);
}

TEST(ComponentNames, OneNamePerOwnerWithoutRegardToCase) {
  Component owner(nullptr, "owner");
  Component edit(&owner, "Edit1");
  Component button(&owner, "B_Sair");

  // A constructor that throws is not followed by its own destructor. An entry made in the owner
  // before the name check would therefore stay behind, pointing at an object that never came to
  // exist.
  EXPECT_THROW(Component(&owner, "edit1"), std::logic_error);
  EXPECT_EQ(owner.Components().size(), 2u);  // the refused one never joined

  EXPECT_THROW(button.SetName("EDIT1"), std::logic_error);
  EXPECT_EQ(button.Name(), "B_Sair");
  button.SetName("b_sair");  // its own name in another case is no clash
  EXPECT_EQ(owner.FindComponent("B_SAIR"), &button);

  // Nameless members never clash and are never found by name.
  Component nameless1(&owner);
  Component nameless2(&owner);
  EXPECT_EQ(owner.FindComponent(""), nullptr);

  // The same name under another owner is no clash.
  Component other_owner(nullptr, "other");
  Component edit_elsewhere(&other_owner, "Edit1");
  EXPECT_EQ(other_owner.FindComponent("Edit1"), &edit_elsewhere);
}

TEST(ComponentNames, UniqueNameCountsUpFromTheBase) {
  Component owner(nullptr, "owner");
  EXPECT_EQ(Component::UniqueName(&owner, "F_Erro"), "F_Erro");
  Component first(&owner, "F_Erro");
  // Asking for a name does not reserve it; it counts as taken once a component carries it.
  EXPECT_EQ(Component::UniqueName(&owner, "F_Erro"), "F_Erro_1");
  Component second(&owner, "F_Erro_1");
  // The comparison ignores case but the result keeps the caller's spelling: "f_erro" clashes with
  // "F_Erro", "f_erro_1" with "F_Erro_1", and "f_erro_2" is free.
  EXPECT_EQ(Component::UniqueName(&owner, "f_erro"), "f_erro_2");
  EXPECT_EQ(Component::UniqueName(nullptr, "F_Erro"), "F_Erro");
}

}  // namespace
}  // namespace platform::ui
