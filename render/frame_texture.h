// The video texture and the camera frames going into it.
//
// The capture thread offers each frame (a pointer into the shared frame
// buffer and a flag); the render tick uploads the newest one. The texture is
// the smallest power-of-two size that holds a whole frame and starts out
// holding the start-up picture (the logo at frame size), which stays on
// screen until the first frame replaces it.
#pragma once

#include "render/render_constants.h"

#include <wx/gdicmn.h>

#include <GL/gl.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class CFrameTexture {
public:
    CFrameTexture();
    CFrameTexture(const CFrameTexture&) = delete;
    CFrameTexture& operator=(const CFrameTexture&) = delete;

    // --- Capture thread ---
    // Held while the camera writes the frame buffer and while a frame is uploaded.
    std::mutex& FrameLock() { return frameMutex_; }
    // The frame to upload on the next tick; null uploads the blank picture.
    void Offer(const std::uint8_t* pixels);

    // --- Window thread ---
    // Given before the first SetFrameSize: the start-up picture stays black.
    void SetNoStartPicture(bool on) { noStartPicture_ = on; }
    // Sizes the blank and start-up pictures (and, from the next Create, the texture) for frames of this size.
    void SetFrameSize(int width, int height);
    wxSize FrameSize() const { return {frameWidth_, frameHeight_}; }
    wxSize TextureSize() const { return {textureWidth_, textureHeight_}; }

    // --- Context current ---
    // Makes the texture (again, when recreate), black, with the start-up picture
    // in it the first time. An adapter that cannot hold it gets 320x240 frames.
    void Create(bool recreate);
    // Binds the texture and uploads the newest frame, if one came since the last tick.
    void BindAndUpload();
    // The texture holds the start-up picture: no frame has been uploaded
    // since Create put it there.
    bool HoldsStartPicture() const { return holdsStartPicture_; }
    // Between these two, texture coordinates 0..1 times the frame-to-texture
    // scales (what the meshes send) are taken half a texel inside the frame's
    // part of the texture: linear filtering at the picture's edges then reads
    // only picture texels, never the black padding beside the frame. Begin
    // loads the texture matrix, End sets it back to the identity for the
    // overlays' own textures.
    void BeginPictureSampling() const;
    static void EndPictureSampling();
    void Delete();

    // Makes the proxy test fail for textures wider than this (tests of the fallback).
    void SetTextureLimitForTesting(int maxSide) { textureLimitForTesting_ = maxSide; }

private:
    void LoadStartPicture();

    std::mutex frameMutex_;
    std::atomic<const std::uint8_t*> framePointer_{nullptr};
    std::atomic<bool> newFrame_{false};

    int frameWidth_ = RenderConst::kSmallFrameWidth;
    int frameHeight_ = RenderConst::kSmallFrameHeight;
    int textureWidth_ = RenderConst::kSmallTextureWidth;
    int textureHeight_ = RenderConst::kSmallTextureHeight;
    std::vector<std::uint8_t> blankBuffer_;
    std::vector<std::uint8_t> startPicture_;
    bool noStartPicture_ = false;
    bool holdsStartPicture_ = false;
    int textureLimitForTesting_ = 0;
    GLuint texture_ = 0;
};
