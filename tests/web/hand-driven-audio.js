// The page's audio context, as far as the game uses it, for the browser backend's tests under node:
// its clock and its script processor move only when a test plays blocks, and stand still while it is
// suspended, as a browser's do. Each block is heard one block after it is asked for, 20 ms late.
class HandDrivenAudioContext {
  constructor(options) {
    this.sampleRate = (options && options.sampleRate) || 44100;
    this.state = 'suspended'; // until the player's first tap
    this.currentTime = 0;
    this.outputLatency = 0.02;
    this.destination = {};
  }
  createScriptProcessor(frames) {
    this.frames = frames;
    this.node = { connect() {} };
    return this.node;
  }
  suspend() { this.state = 'suspended'; return Promise.resolve(); }
  resume() { this.state = 'running'; return Promise.resolve(); }
  getOutputTimestamp() {
    return { contextTime: Math.max(0, this.currentTime - this.outputLatency), performanceTime: 0 };
  }
  playBlocks(count) {
    const seconds = this.frames / this.sampleRate;
    for (let i = 0; i < count && this.state === 'running'; ++i) {
      const channels = [new Float32Array(this.frames), new Float32Array(this.frames)];
      this.node.onaudioprocess({ playbackTime: this.currentTime + seconds,
        outputBuffer: { length: this.frames, getChannelData: (c) => channels[c] } });
      this.currentTime += seconds;
    }
  }
}
globalThis.AudioContext = HandDrivenAudioContext;
