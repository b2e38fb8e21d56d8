// The suite under node reads its environment (data folders) as it does natively.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => Object.assign(ENV, process.env));
