/*
 * Makes the game's types known to the reflection registry and connects the engine-wide systems to
 * an engine. The two halves have different lifetimes: the types are entered once for the process,
 * while the systems are installed for each engine passed in. Game::Play calls RegisterAll first,
 * then makes the engine, passes it to InstallSystems, and only after that installs the scene
 * loader and loads the first scene. Both are plain lists of calls, so a new type or system takes
 * part only once its header and its call are added here.
 */
#include "app/RegisterAll.h"

#include "arcade/ArcadeGreatResult.h"
#include "arcade/ClickToIncreaseSpeed.h"
#include "arcade/ClickToJump.h"
#include "arcade/FlashCardKumpulHuruf.h"
#include "arcade/FlashCardPecahkanBuih.h"
#include "arcade/GameManagerTangkapIkan.h"
#include "arcade/BelonWantedVoice.h"
#include "arcade/KumpulHurufRound.h"
#include "arcade/LevelPace.h"
#include "arcade/MiniGameKumpulHuruf.h"
#include "arcade/MiniGamePilihBelon.h"
#include "arcade/PecahkanClock.h"
#include "arcade/PlayerMovePointClick.h"
#include "arcade/PropsMovement.h"
#include "arcade/Ship.h"
#include "arcade/StarToCollect.h"
#include "arcade/TangkapIkan.h"
#include "audio/ClipPlayer.h"
#include "audio/FamilyVoices.h"
#include "audio/PlayAudio.h"
#include "audio/PlayAudioAlphabet.h"
#include "audio/PlayAudioDestroy.h"
#include "audio/PlayAudioPhysic2d.h"
#include "audio/SoundAssistant.h"
#include "audio/SoundController.h"
#include "audio/SoundManager.h"
#include "colouring/BookMenuPages.h"
#include "colouring/ChangeScaleOnClickController.h"
#include "colouring/DisableToggleGraphicThenOn.h"
#include "colouring/FullScreenButtonController.h"
#include "colouring/IconMenulisButtonController.h"
#include "colouring/IconMewarnaButtonController.h"
#include "colouring/MewarnaMenulisAudio.h"
#include "colouring/SetActivePageconfig.h"
#include "colouring/SetColoringMenu.h"
#include "colouring/ToolChoice.h"
#include "colouring/ToolsBrushBucketSwitch.h"
#include "colouring/TracingGuide.h"
#include "learning/AutoPlay.h"
#include "learning/AyamAnimatorController.h"
#include "learning/BolaAnimationController.h"
#include "learning/CardVoice.h"
#include "learning/FlashCardVariety.h"
#include "learning/DefaultAnimationController.h"
#include "learning/GameManager.h"
#include "learning/IsLoaded.h"
#include "learning/OrliaCatAnimationController.h"
#include "learning/PlayParticleEffect.h"
#include "parents/KemajuanPage.h"
#include "parents/SuaraKeluargaPage.h"
#include "parents/VoiceRecorder.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/colouring/CameraSizeHandler.h"
#include "platform/colouring/CanvasController.h"
#include "platform/colouring/LineConfig.h"
#include "platform/colouring/ScreenCameraController.h"
#include "platform/core/Engine.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VectorImage.h"
#include "platform/world/Camera.h"
#include "platform/world/Font.h"
#include "platform/world/Graphics.h"
#include "platform/world/Picture.h"
#include "platform/world/RenderPass.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/TextMesh.h"
#include "platform/world/VectorPicture.h"
#include "prompts/ButtonScaling.h"
#include "prompts/ClearKeepbooks.h"
#include "prompts/DisableSimulateMouseAsTouch.h"
#include "prompts/FollowTarget.h"
#include "prompts/FullScreenWinFixer.h"
#include "prompts/GameLevel.h"
#include "prompts/HasKeepbooks.h"
#include "prompts/OpenUrl.h"
#include "prompts/OpenUrlLink.h"
#include "prompts/GatedAction.h"
#include "prompts/ParentGate.h"
#include "prompts/PermainanTerbaruManager.h"
#include "prompts/RectToCanvasPosition.h"
#include "prompts/Responsive.h"
#include "prompts/ReviewManager.h"
#include "prompts/SetActiveOnClickController.h"
#include "prompts/SplitScreenCameraRatioController.h"
#include "prompts/UISetActiveAndroidIphoneFilter.h"
#include "prompts/VersionText.h"
#include "quiz/ColourSample.h"
#include "quiz/DragDropMatchingItem.h"
#include "quiz/FlashCardID.h"
#include "quiz/GameManagerSiapaSaya.h"
#include "quiz/MatchingItem.h"
#include "quiz/PadankanHurufRound.h"
#include "quiz/QuizLevel.h"
#include "quiz/PadankanHurufManager.h"
#include "rewards/PlayerSkin.h"
#include "rewards/PlayerSkinController.h"
#include "rewards/ShopManager.h"
#include "rewards/SkinShopController.h"
#include "rewards/StarManager.h"
#include "rewards/UnlockSkinButton.h"
#include "rewards/UnlockedItem.h"
#include "shell/AnimationAction.h"
#include "shell/AnimationActions.h"
#include "shell/BackButton.h"
#include "shell/Destroyer.h"
#include "shell/Destroyer2d.h"
#include "shell/DontDestroy.h"
#include "shell/Events.h"
#include "shell/LoadScene.h"
#include "shell/MainManager.h"
#include "shell/PlayRound.h"
#include "shell/PlayTimeKeeper.h"
#include "shell/ProfileCard.h"
#include "shell/ProfileEditor.h"
#include "shell/ProfileLooks.h"
#include "shell/ProfilePicker.h"
#include "shell/WindDown.h"
#include "shell/MenulisManager.h"
#include "shell/OpenSceneOnClickController.h"
#include "shell/PreLoaderManager.h"
#include "shell/SetActive.h"

namespace tunas {

// The calls are explicit and run in the order written, unlike globals that register themselves,
// whose order across source files is not fixed. Naming each type here also makes the linker bring
// in its code when it sits in a static library. Game::Start arranges for the first scene's files
// to be read ahead before Play gets here, so that early reading cannot count on the types being
// registered.
void RegisterAll(Registry& reg) {
  // A second Game in the same process finds the registry filled and skips the list. The test looks
  // at the registry as a whole, not at single types: anything entered before the first call would
  // keep out everything below.
  if (!reg.empty()) return;  // once per process
  // The text alignment runs before TextMesh and Text, so what it enters is already there when they
  // register. In the same way VectorPicture, Picture and Font come before SpriteRenderer and
  // TextMesh.
  Graphics::RegisterTextAlign(reg);
  VectorPicture::Register(reg);
  Picture::Register(reg);
  Font::Register(reg);
  Camera::Register(reg);
  SpriteRenderer::Register(reg);
  TextMesh::Register(reg);
  // Only the colliders and the body are registered. Physics2D itself is not in this list;
  // InstallSystems connects it to the engine and makes it the receiver of presses in the world.
  BoxCollider2D::Register(reg);
  CircleCollider2D::Register(reg);
  Rigidbody2D::Register(reg);
  // Motion: tweens, keyframe animation, particles.
  Easing::Register(reg);
  // Tween is the registered type; Tweens, with an s, is the system that InstallSystems adds.
  // Easing goes first, so its entries exist by the time Tween registers.
  Tween::Register(reg);
  AnimationClip::Register(reg);
  // Animator, ParticleSystem, AudioSource and EventSystem appear in both functions: here as types,
  // once per process, and in InstallSystems as running parts of one engine. Leaving out either
  // call drops only that half.
  Animator::Register(reg);
  ParticleSystem::Register(reg);
  AudioClip::Register(reg);
  AudioSource::Register(reg);
  DontDestroy::Register(reg);
  // The shell: start-up, navigation, activation and clean-up.
  PreLoaderManager::Register(reg);
  MainManager::Register(reg);
  // Children of the device and their play time.
  ProfileLooks::Register(reg);
  // ProfileLooks has run by now, ahead of the card, the picker and the editor.
  ProfileCard::Register(reg);
  ProfilePicker::Register(reg);
  ProfileEditor::Register(reg);
  PlayRound::Register(reg);
  PlayTimeKeeper::Register(reg);
  WindDown::Register(reg);
  LoadScene::Register(reg);
  BackButton::Register(reg);
  Events::Register(reg);
  OpenSceneOnClickController::Register(reg);
  // MenulisManager lives in shell/, so it stands here and not with the colouring group further
  // down.
  MenulisManager::Register(reg);
  SetActive::Register(reg);
  Destroyer::Register(reg);
  Destroyer2d::Register(reg);
  AnimationAction::Register(reg);
  AnimationActions::Register(reg);
  // Learning: flash cards, their voices, characters and effects.
  ClipPlayer::Register(reg);
  PlayAudio::Register(reg);
  PlayAudioAlphabet::Register(reg);
  PlayAudioDestroy::Register(reg);
  PlayAudioPhysic2d::Register(reg);
  // GameManager belongs to the flash cards. GameManagerSiapaSaya and GameManagerTangkapIkan are
  // separate types with their own calls in the quiz and fish groups.
  GameManager::Register(reg);
  FlashCardVariety::Register(reg);
  IsLoaded::Register(reg);
  AutoPlay::Register(reg);
  CardVoice::Register(reg);
  OrliaCatAnimationController::Register(reg);
  AyamAnimatorController::Register(reg);
  DefaultAnimationController::Register(reg);
  BolaAnimationController::Register(reg);
  PlayParticleEffect::Register(reg);
  // Quizzes: the controller and its cards.
  GameManagerSiapaSaya::Register(reg);
  FlashCardID::Register(reg);
  // The matching game: its controller, its items and their way home.
  DragDropMatchingItem::Register(reg);
  PadankanHurufRound::Register(reg);
  ColourSample::Register(reg);
  QuizLevel::Register(reg);
  MatchingItem::Register(reg);
  PadankanHurufManager::Register(reg);
  // FollowTarget comes from prompts/, while the rest of this group comes from quiz/.
  FollowTarget::Register(reg);
  // The collecting game: its controller, cards, star, scenery and controls.
  MiniGameKumpulHuruf::Register(reg);
  KumpulHurufRound::Register(reg);
  BelonWantedVoice::Register(reg);
  FlashCardKumpulHuruf::Register(reg);
  StarToCollect::Register(reg);
  PropsMovement::Register(reg);
  Ship::Register(reg);
  ClickToJump::Register(reg);
  ClickToIncreaseSpeed::Register(reg);
  PlayerMovePointClick::Register(reg);
  // The balloon-popping game: its controller, balloons and clocks.
  MiniGamePilihBelon::Register(reg);
  FlashCardPecahkanBuih::Register(reg);
  LevelPace::Register(reg);
  ArcadeGreatResult::Register(reg);
  PecahkanClock::Register(reg);
  // The fish-catching game: its controller and the player that catches.
  GameManagerTangkapIkan::Register(reg);
  TangkapIkan::Register(reg);
  // Colouring: the canvas, its tool and the books' buttons.
  LineConfig::Register(reg);
  // LineConfig, CanvasController, CameraSizeHandler and ScreenCameraController are platform code
  // from platform/colouring; the rest of this group is the game's own, from colouring/.
  CanvasController::Register(reg);
  CameraSizeHandler::Register(reg);
  ScreenCameraController::Register(reg);
  SetColoringMenu::Register(reg);
  ChangeScaleOnClickController::Register(reg);
  ToolChoice::Register(reg);
  ToolsBrushBucketSwitch::Register(reg);
  TracingGuide::Register(reg);
  DisableToggleGraphicThenOn::Register(reg);
  FullScreenButtonController::Register(reg);
  SetActivePageconfig::Register(reg);
  IconMewarnaButtonController::Register(reg);
  IconMenulisButtonController::Register(reg);
  BookMenuPages::Register(reg);
  MewarnaMenulisAudio::Register(reg);
  // Music and the volume settings.
  SoundManager::Register(reg);
  SoundAssistant::Register(reg);
  SoundController::Register(reg);
  // Stars: the total and what it buys.
  StarManager::Register(reg);
  UnlockedItem::Register(reg);
  ShopManager::Register(reg);
  PlayerSkin::Register(reg);
  PlayerSkinController::Register(reg);
  SkinShopController::Register(reg);
  UnlockSkinButton::Register(reg);
  // Pop-ups, links behind the grown-up check, screen adaptation and small interface helpers.
  ReviewManager::Register(reg);
  PermainanTerbaruManager::Register(reg);
  // This only enters the type. The lock that follows from one child to another is set up earlier,
  // when Game::OpenStore gives ParentGate::kLockKey to ProfileStore.
  ParentGate::Register(reg);
  GatedAction::Register(reg);
  OpenUrlLink::Register(reg);
  OpenUrl::Register(reg);
  ClearKeepbooks::Register(reg);
  // The grown-ups' pages.
  KemajuanPage::Register(reg);
  SuaraKeluargaPage::Register(reg);
  VoiceRecorder::Register(reg);
  // From here to RectToCanvasPosition the types come from prompts/ again, continuing the group
  // before the grown-ups' pages.
  ButtonScaling::Register(reg);
  SetActiveOnClickController::Register(reg);
  HasKeepbooks::Register(reg);
  GameLevel::Register(reg);
  VersionText::Register(reg);
  // No call in this list sits behind a platform condition, so this filter and FullScreenWinFixer
  // are registered on every system the game is built for.
  UISetActiveAndroidIphoneFilter::Register(reg);
  SplitScreenCameraRatioController::Register(reg);
  DisableSimulateMouseAsTouch::Register(reg);
  FullScreenWinFixer::Register(reg);
  Responsive::Register(reg);
  RectToCanvasPosition::Register(reg);
  // The interface types come after the game's scripts. A Register method above this point
  // therefore runs before the calls for RectTransform, Button or Text, and must not depend on
  // finding them in the registry; one that needs them has to move below.
  RectTransform::Register(reg);
  Canvas::Register(reg);
  CanvasScaler::Register(reg);
  GridLayoutGroup::Register(reg);
  Image::Register(reg);
  VectorImage::Register(reg);
  Text::Register(reg);
  Button::Register(reg);
  Toggle::Register(reg);
  Slider::Register(reg);
  ScrollRect::Register(reg);
  InputField::Register(reg);
  EventSystem::Register(reg);
}

// Has no guard like the one in RegisterAll: calling it twice for one engine would run each Install
// twice. It has to run before the first scene loads, so that the systems are in place and that
// scene's voices also go through FamilyVoices.
void InstallSystems(Engine& engine) {
  EventSystem::Install(engine);
  // Installed in headless runs too. Game::Play then turns off drawing every frame, which leaves
  // drawing available for screenshots.
  RenderPass::Install(engine);
  Tweens::Install(engine);
  Animator::Install(engine);
  ParticleSystem::Install(engine);
  // The press handler set next takes no engine, so it is shared by the whole process; installing a
  // second engine sets the same function again.
  Physics2D::Install(engine);
  // Presses that miss the interface go to the colliders.
  EventSystem::SetWorldPressHandler(&Physics2D::Press);
  // The last call that takes the engine. FamilyVoices below is installed without one, so like the
  // press handler it is not tied to a single engine.
  AudioSource::InstallSystem(engine);
  // Every voice:NAME resolved from here on is the family's recording when there is one.
  FamilyVoices::Install();
}

}  // namespace tunas
